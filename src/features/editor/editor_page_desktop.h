#pragma once

#include "core/database/tb_book/book.h"
#include "widgets/qv_page.h"

// The desktop editor window of a book, a page route of its own. Until the workspace is built
// it shows the book's name under a title bar with the back button.
class EditorPageDesktop final : public QvPage
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("EditorPageDesktop");

    explicit EditorPageDesktop(Book book, QWidget *parent = nullptr);

    // Pushes the window for the book; with an article and a find key it is to open that
    // article's tab and find the key there.
    static void start(const Book &book, const QString &articleId = {},
                      const QString &searchKey = {});

    const Book &book() const { return m_book; }

private:
    Book m_book;
};
