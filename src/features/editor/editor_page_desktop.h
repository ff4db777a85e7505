#pragma once

#include "core/database/tb_book/book.h"
#include "features/book/book_logic.h"
#include "widgets/qv_page.h"

#include <QCoroTask>
#include <QPointer>

class CatalogView;
class EditorBottomBar;
class EditorTabBar;
class EditorTabHost;
class EditorTitleBar;
class EditorWindowStrip;
class EditorWorkingRow;
class FindReplaceBar;
class QStackedWidget;

// The desktop editor window of a book, a page route of its own: the window strip, the title
// bar, the working row (catalog, tabs with the find bar, right side panel) and the count bar,
// over the editor background. It owns the book's controller for as long as it is open.
class EditorPageDesktop final : public QvPage
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("EditorPageDesktop");
    static constexpr int searchOpenDelayMs = 200;

    explicit EditorPageDesktop(Book book, QWidget *parent = nullptr);
    ~EditorPageDesktop() override;

    // Pushes the window for the book (without animation); with an article and a find key it
    // opens that article's tab 200 ms later and finds the key there.
    static void start(const Book &book, const QString &articleId = {},
                      const QString &searchKey = {});
    // Closes the open editor page of that book by identity, after its chapters' saves are
    // drained; nothing when none is open.
    static QCoro::Task<> closeOf(QString bookId);

    const Book &book() const { return m_book; }
    BookLogic *bookLogic() const { return m_bookLogic; }
    CatalogView *catalogView() const;
    EditorTabHost *tabHost() const { return m_tabHost; }
    EditorTitleBar *titleBar() const { return m_titleBar; }
    EditorWindowStrip *windowStrip() const { return m_strip; }
    EditorWorkingRow *workingRow() const { return m_row; }
    EditorBottomBar *bottomBar() const { return m_bottomBar; }
    FindReplaceBar *findBar() const { return m_findBar; }
    EditorTabBar *tabBar() const { return m_tabBar; }
    QWidget *emptyHint() const { return m_emptyHint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The start order: the controller's init, the restore of the tabs (not awaited), the
    // search hit's opening, then the key handler.
    void startWorkspace(const QString &articleId, const QString &searchKey);
    // The close order: the find bar hidden first (its cleared field finds on the current tab,
    // which must still exist), then the controller's dispose and the key handler removed.
    void closeWorkspace();
    QCoro::Task<> openSearchArticle(QString articleId, QString searchKey);
    void buildLayout();
    void refreshCentre();

    Book m_book;
    QPointer<BookLogic> m_bookLogic;
    EditorWindowStrip *m_strip = nullptr;
    EditorTitleBar *m_titleBar = nullptr;
    EditorWorkingRow *m_row = nullptr;
    EditorTabBar *m_tabBar = nullptr;
    FindReplaceBar *m_findBar = nullptr;
    EditorTabHost *m_tabHost = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_emptyHint = nullptr;
    QStackedWidget *m_pages = nullptr;
    EditorBottomBar *m_bottomBar = nullptr;
    int m_keyHandlerId = 0;
};
