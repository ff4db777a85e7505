#pragma once

#include "core/utils/bar_brightness.h"
#include "widgets/qv_page.h"

#include <QPointer>

class BookLogic;
class EditorBg;
class EditorBottomInfoBar;
class EditorPageTitleBar;
class EditorSpeedCard;
class EditorTabBar;
class EditorTabHost;
class EditorTabSwipe;
class FindReplaceBar;
class QuickInputBar;

// The editor page of the phone and tablet layout: one full page per book over the editor
// background, with the status strip, the title bar, the tab strip, the chapter tabs (swipeable,
// kept alive), the info bar, the find bar, the bottom spacer, the quick-input bar and the
// floating typing-speed card. The book's controller belongs to the book page that registered
// it; this page only uses it.
class EditorPage final : public QvPage
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("EditorPage");
    static constexpr int kSpeedCardRight = 16;

    explicit EditorPage(BookLogic *bookLogic, QWidget *parent = nullptr);
    ~EditorPage() override;

    // Reads the article; a missing one (or one only kept as a tombstone) toasts "文章不存在".
    // Otherwise the registered book controller opens it alone in a tab and the page is pushed.
    // Returns before the read completes.
    static void start(const QString &articleId);

    // The system bars' brightness over the editor's text colour (the share-as-image page uses
    // them too).
    static Brightness getNavBarBrightness();
    static Brightness getStatusBarBrightness();

    // Where the typing-speed card sits below the page's top: under the title bar, and under
    // the tab strip too while more than one tab is open.
    static double speedCardTop(int openTabs);
    // The gap above the quick-input bar.
    static double bottomSpacerHeight(bool keyboardShown, bool infoBarOn, bool findBarVisible,
                                     double navBarHeightSmall);

    BookLogic *bookLogic() const;
    EditorBg *background() const { return m_bg; }
    QWidget *statusStrip() const { return m_statusStrip; }
    EditorPageTitleBar *titleBar() const { return m_titleBar; }
    EditorTabBar *tabBar() const { return m_tabBar; }
    EditorTabHost *tabHost() const { return m_tabHost; }
    EditorTabSwipe *tabSwipe() const { return m_swipe; }
    EditorBottomInfoBar *infoBar() const { return m_infoBar; }
    FindReplaceBar *findBar() const { return m_findBar; }
    QWidget *bottomSpacer() const { return m_bottomSpacer; }
    QuickInputBar *quickInputBar() const { return m_quickInputBar; }
    // The floating typing-speed card, shown while "SpeedSetting_isShow" is on.
    EditorSpeedCard *speedCard() const { return m_speedCard; }

private:
    EditorPageTitleBar *buildTitleBar();
    QWidget *buildStatusStrip();
    void refreshKeyboard();
    void refreshBottomSpacer();
    void refreshSpeedCard();
    void placeSpeedCard();

    QPointer<BookLogic> m_bookLogic;
    EditorBg *m_bg = nullptr;
    QWidget *m_inner = nullptr;
    QWidget *m_statusStrip = nullptr;
    EditorPageTitleBar *m_titleBar = nullptr;
    EditorTabBar *m_tabBar = nullptr;
    EditorTabHost *m_tabHost = nullptr;
    EditorTabSwipe *m_swipe = nullptr;
    EditorBottomInfoBar *m_infoBar = nullptr;
    FindReplaceBar *m_findBar = nullptr;
    QWidget *m_bottomSpacer = nullptr;
    QuickInputBar *m_quickInputBar = nullptr;
    EditorSpeedCard *m_speedCard = nullptr;
};
