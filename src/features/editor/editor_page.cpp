#include "features/editor/editor_page.h"

#include "core/database/tb_article/article_helper.h"
#include "core/extensions/num_unit_extension.h"
#include "core/screen/bar_utils.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_logic.h"
#include "features/book/live_record.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/modules/bottom_info_bar/editor_bottom_info_bar.h"
#include "features/editor/modules/find_replace/find_replace_bar.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar.h"
#include "features/editor/modules/speed/editor_speed_card.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/more_dialog/editor_more_dialog.h"
#include "features/editor/tag_page/editor_tab_bar.h"
#include "features/editor/tag_page/editor_tab_swipe.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_page_title_bar.h"
#include "features/editor/widgets/save_failure_notice.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_geometry.h"
#include "widgets/qv_stack.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The strip under the system's status bar. Each redraw hands the bars' brightness to the
// page's system-bar controller, so the bars follow the editor's colours.
class StatusStrip final : public QWidget
{
public:
    explicit StatusStrip(SysBarController &bars)
        : m_bars(bars)
    {
        setObjectName(QStringLiteral("editorPageStatusStrip"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QvStatusBar);
        SettingUtils::editorLayoutTransparentTitleBar().observable().watch(this,
                                                                           [this] { update(); });
        connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { update(); });
        EditorThemeUtils::watch(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool darkStatus = EditorPage::getStatusBarBrightness() == Brightness::dark;
        const bool darkNavigation = EditorPage::getNavBarBrightness() == Brightness::dark;
        unawaited(m_bars.setBarBrightness(darkStatus, darkNavigation));
        if (!SettingUtils::editorLayoutTransparentTitleBar().getValue())
            QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).theme);
    }

private:
    SysBarController &m_bars;
};

QvPageOptions pageOptions()
{
    QvPageOptions options;
    // The inner column follows the soft keyboard itself; the page does not.
    options.resizeForKeyboard = false;
    options.noBottomFiller = true;
    options.background = QColor(Qt::transparent);
    return options;
}

QCoro::Task<> openArticle(QString articleId)
{
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(articleId));
    if (!article) {
        ToastUtils::show(QStringLiteral("文章不存在"));
        co_return;
    }
    BookLogic *logic = BookLogic::find();
    if (!logic) {
        qWarning("EditorPage: no book is open to show the article in");
        co_return;
    }
    // The page goes on screen first, in the same turn of the event loop: the tab's page is then
    // made inside a sized window and lays the chapter out once, at its real width, instead of
    // at a widget's default width and again when the page is placed.
    NavigatorUtils::pushPage(new EditorPage(logic), EditorPage::routeName);
    logic->workspace().openTabPage(*article, true);
}
} // namespace

EditorPage::EditorPage(BookLogic *bookLogic, QWidget *parent)
    : QvPage(new QvStack, pageOptions(), parent)
    , m_bookLogic(bookLogic)
{
    setObjectName(routeName);
    auto *stack = static_cast<QvStack *>(body());

    m_bg = new EditorBg;
    stack->addChild(m_bg);

    m_inner = new QWidget;
    m_inner->setObjectName(QStringLiteral("editorPageInner"));
    auto *column = new QVBoxLayout(m_inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_statusStrip = buildStatusStrip();
    column->addWidget(m_statusStrip);
    m_titleBar = buildTitleBar();
    column->addWidget(m_titleBar);
    m_tabBar = new EditorTabBar(bookLogic);
    column->addWidget(m_tabBar);
    column->addWidget(new SaveFailureNotice);
    m_tabHost = new EditorTabHost(&bookLogic->workspace());
    // The strip above is the tabs' only bar.
    m_tabHost->tabBar()->hide();
    m_swipe = new EditorTabSwipe(&bookLogic->workspace(), m_tabHost);
    column->addWidget(m_tabHost, 1);
    m_infoBar = new EditorBottomInfoBar(bookLogic);
    column->addWidget(m_infoBar);
    m_findBar = new FindReplaceBar(&bookLogic->workspace());
    column->addWidget(m_findBar);
    m_bottomSpacer = new QWidget;
    m_bottomSpacer->setObjectName(QStringLiteral("editorPageBottomSpacer"));
    column->addWidget(m_bottomSpacer);
    m_quickInputBar = new QuickInputBar(&bookLogic->workspace());
    column->addWidget(m_quickInputBar);
    stack->addChild(m_inner);
    // Made once and shown while its setting is on; the stack keeps it above the column.
    m_speedCard = new EditorSpeedCard;
    stack->addChild(m_speedCard);

    auto keyboard = [this] {
        refreshKeyboard();
        refreshBottomSpacer();
    };
    KeyboardUtils::state().watch(this, keyboard);
    KeyboardUtils::height().watch(this, keyboard);
    SettingUtils::editorLayoutBottomInfoBar().observable().watch(this,
                                                                 [this] { refreshBottomSpacer(); });
    Settings::editorSpeed().isShow.observable().watch(this, [this] { refreshSpeedCard(); });
    if (m_bookLogic) {
        m_bookLogic->workspace().findBarLogic.visible.watch(this,
                                                            [this] { refreshBottomSpacer(); });
        m_bookLogic->workspace().tagLogics.watch(this, [this] { placeSpeedCard(); });
    }
    keyboard();
    refreshSpeedCard();
}

EditorPage::~EditorPage()
{
    // The book's controller stays with the book page; only this page's find bar closes.
    if (m_bookLogic)
        m_bookLogic->workspace().findBarLogic.hide();
}

BookLogic *EditorPage::bookLogic() const
{
    return m_bookLogic;
}

void EditorPage::start(const QString &articleId)
{
    unawaited(openArticle(articleId));
}

Brightness EditorPage::getNavBarBrightness()
{
    return BarBrightness::navigationBar(EditorThemeUtils::getEditorFontColor());
}

Brightness EditorPage::getStatusBarBrightness()
{
    return BarBrightness::statusBar(EditorThemeUtils::getEditorFontColor(),
                                    SettingUtils::editorLayoutTransparentTitleBar().getValue());
}

double EditorPage::speedCardTop(int openTabs)
{
    const double top = NumUnitExtension::autoSize(5) + 56;
    return openTabs > 1 ? top + 30 : top;
}

double EditorPage::bottomSpacerHeight(bool keyboardShown, bool infoBarOn, bool findBarVisible,
                                      double navBarHeightSmall)
{
    if (keyboardShown)
        return 0;
    return infoBarOn || findBarVisible ? navBarHeightSmall : 0;
}

EditorPageTitleBar *EditorPage::buildTitleBar()
{
    return new EditorPageTitleBar(m_bookLogic, [this] { NavigatorUtils::close(this); });
}

QWidget *EditorPage::buildStatusStrip()
{
    return new StatusStrip(barController());
}

void EditorPage::refreshKeyboard()
{
    // Only a soft keyboard takes room from the column; an external keyboard covers nothing.
    const bool soft = KeyboardUtils::state().get() == KeyboardState::showSoftKeyboard;
    const int covered = soft ? int(KeyboardUtils::height().get()) : 0;
    m_inner->layout()->setContentsMargins(0, 0, 0, covered);
}

void EditorPage::refreshBottomSpacer()
{
    const bool findVisible = m_bookLogic && m_bookLogic->workspace().findBarLogic.visible.get();
    const double height = bottomSpacerHeight(KeyboardUtils::isShow(),
                                             SettingUtils::editorLayoutBottomInfoBar().getValue(),
                                             findVisible, BarUtils::getNavBarHeightSmall());
    m_bottomSpacer->setFixedHeight(int(height));
}

void EditorPage::refreshSpeedCard()
{
    m_speedCard->setVisible(Settings::editorSpeed().isShow.getValue());
    placeSpeedCard();
}

void EditorPage::placeSpeedCard()
{
    if (!m_bookLogic)
        return;
    Position at;
    at.right = kSpeedCardRight;
    at.top = speedCardTop(int(m_bookLogic->workspace().tagLogics.get().size()));
    QvLayoutProps::setPosition(m_speedCard, at);
    QCoreApplication::postEvent(body(), new QEvent(QEvent::LayoutRequest));
}
