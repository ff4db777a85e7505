#pragma once

#include "core/database/tb_book/book.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <optional>

class QScrollArea;
class QvFocusNode;
class QvTextField;
class QvTitleBarTextMenu;
class SearchHistoryView;
class SearchPageLogic;
class SearchResultView;

// The search dialog, 700 wide: the key field with "搜索" beside it, and below it a 500-high
// scrolling area showing either the search history or the result.
class SearchPage final : public QvDialog
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("SearchPage");
    static constexpr qreal kWidth = 700;
    static constexpr int kBodyHeight = 500;
    static constexpr int kMaxKeyLength = 20;

    // The whole library, or one book; shown centred and dismissible. The dialog, or null when
    // there is no window to show it in.
    static SearchPage *start();
    static SearchPage *startWithBook(const Book &book);

    explicit SearchPage(std::optional<Book> book, QWidget *parent = nullptr);

    SearchPageLogic *logic() const { return m_logic; }
    QvTextField *field() const { return m_field; }
    QvTitleBarTextMenu *searchButton() const { return m_searchButton; }
    SearchHistoryView *historyView() const { return m_history; }
    SearchResultView *resultView() const { return m_result; }
    QScrollArea *bodyScroll() const { return m_scroll; }

private:
    static SearchPage *show(std::optional<Book> book);
    QWidget *buildHeader();
    QWidget *buildBody();

    SearchPageLogic *m_logic;
    QvFocusNode *m_focus = nullptr;
    QvTextField *m_field = nullptr;
    QvTitleBarTextMenu *m_searchButton = nullptr;
    QScrollArea *m_scroll = nullptr;
    SearchHistoryView *m_history = nullptr;
    SearchResultView *m_result = nullptr;
};
