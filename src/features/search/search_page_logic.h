#pragma once

#include "core/database/tb_book/book.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/utils/observable.h"
#include "features/search/search_result.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The state and the actions of the search dialog, in one of two scopes: the whole library (no
// book) or one book, fixed for the dialog's life. The key is searched as typed (never trimmed);
// every non-empty key goes into the search history first.
class SearchPageLogic final : public QObject
{
    Q_OBJECT
public:
    // Before a volume hit of the library is scrolled to, the new editor window gets these two
    // waits (its catalog is laid out by then); a hit inside one book waits the first only.
    static constexpr int openWaitMs = 200;
    static constexpr int catalogWaitMs = 500;

    static inline const QString bookGoneMessage = QStringLiteral("作品不存在，请联系客服处理");

    explicit SearchPageLogic(std::optional<Book> book, QObject *parent = nullptr);

    const std::optional<Book> &book() const { return m_book; }
    bool isLibrary() const { return !m_book.has_value(); }
    // "请输入关键词", or "在《" + name + "》中搜索" inside one book.
    QString hintText() const;

    QvTextEditingController query;
    Observable<QStringList> history;
    Observable<bool> isShowResult{false};
    // Changes in one step per finished search.
    Observable<SearchResult> result;

    QCoro::Task<> onTapSearch();
    QCoro::Task<> onTapHistoryItem(QString entry);
    void onTapClearHistory();
    QCoro::Task<> search(QString key);

    // The hits. The dialog closes itself through closeDialog where a hit inside one book asks.
    QCoro::Task<> onTapBook(Book book);
    QCoro::Task<> onTapVolume(VolumeSearchResult hit);
    QCoro::Task<> onTapArticle(ArticleSearchResult hit);
    std::function<void()> closeDialog;

private:
    void reloadHistory();
    void close();
    QString scopeBookId() const;

    std::optional<Book> m_book;
};
