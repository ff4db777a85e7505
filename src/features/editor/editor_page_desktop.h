#pragma once

#include "core/database/tb_book/book.h"
#include "features/book/book_logic.h"
#include "widgets/qv_page.h"

#include <QCoroTask>
#include <QPointer>

class CatalogView;
class EditorTabHost;

// The desktop editor window of a book, a page route of its own: the catalog on the left, the
// open chapter tabs on the right. It owns the book's controller for as long as it is open.
class EditorPageDesktop final : public QvPage
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("EditorPageDesktop");
    static constexpr int searchOpenDelayMs = 200;

    explicit EditorPageDesktop(Book book, QWidget *parent = nullptr);
    ~EditorPageDesktop() override;

    // Pushes the window for the book; with an article and a find key it opens that article's
    // tab 200 ms later and finds the key there.
    static void start(const Book &book, const QString &articleId = {},
                      const QString &searchKey = {});

    const Book &book() const { return m_book; }
    BookLogic *bookLogic() const { return m_bookLogic; }
    CatalogView *catalogView() const { return m_catalog; }
    EditorTabHost *tabHost() const { return m_tabHost; }

private:
    // The start order: the controller's init, the restore of the tabs (not awaited), the
    // search hit's opening, then the key handler.
    void startWorkspace(const QString &articleId, const QString &searchKey);
    // The close order: the controller's dispose, the find bar hidden, the key handler removed.
    void closeWorkspace();
    QCoro::Task<> openSearchArticle(QString articleId, QString searchKey);
    void buildLayout();

    Book m_book;
    QPointer<BookLogic> m_bookLogic;
    CatalogView *m_catalog = nullptr;
    EditorTabHost *m_tabHost = nullptr;
    int m_keyHandlerId = 0;
};
