#pragma once

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class BookLogic;
class EditorPageTitleIcon;
class QHBoxLayout;
class QvText;

// The title bar of the phone editor page, 46 high: the back button at the left; at the right
// the current tab's word count, the sync button while "showEditorSyncButton" is on, and six
// icon buttons (reader, smart layout, undo, redo, catalog, more). Transparent over the editor
// background with the editor's text colour while "editorLayoutTransparentTitleBar" is on, else
// in the theme colour with the theme's title-bar text colour.
class EditorPageTitleBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 46;
    static constexpr int kBackInset = 12;

    EditorPageTitleBar(BookLogic *bookLogic, std::function<void()> onBack,
                       QWidget *parent = nullptr);

    // The icon buttons narrow while the sync button shares the row.
    static int iconWidth(bool syncButtonShown) { return syncButtonShown ? 34 : 36; }
    // The colour of the bar's icons and texts.
    static QColor contentColor(bool transparent, QRgb editorTextColour, const QColor &titleBarText);
    // The six icon pictures, in order.
    static const QStringList &iconPaths();

    QWidget *backButton() const { return m_back; }
    QvText *wordsText() const { return m_words; }
    QWidget *syncButton() const { return m_sync; }
    QList<EditorPageTitleIcon *> icons() const { return m_icons; }
    QColor contentColor() const;
    bool isTransparent() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void watchCurrentTab();
    void refreshWords();
    void tapWords();
    QCoro::Task<> openReader();
    // Runs action on the current tab, or toasts "未打开文章" without one.
    void withTab(const std::function<void(class TagLogic *)> &action);

    QPointer<BookLogic> m_bookLogic;
    std::function<void()> m_onBack;
    QHBoxLayout *m_row;
    QWidget *m_back = nullptr;
    QvText *m_words = nullptr;
    QWidget *m_sync = nullptr;
    QList<EditorPageTitleIcon *> m_icons;
    QList<QMetaObject::Connection> m_tabConnections;
};
