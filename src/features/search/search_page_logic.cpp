#include "features/search/search_page_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_history/history_utils.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/coro_guard.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_page.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/catalog/group_list_logic.h"
#include "features/book/live_record.h"
#include "features/book/tag_logic_access.h"
#include "features/editor/editor_page_desktop.h"

#include <QPointer>

namespace {
// Scrolls the open editor's catalog list to the volume; a window that is not open (or was
// closed meanwhile) is no error.
void scrollCatalogToVolume(const QString &bookId, const QString &volumeId)
{
    BookLogic *logic = BookLogic::find();
    if (!logic || logic->book.get().id != bookId)
        return;
    logic->editorCatalogLogic().catalogListLogic().animateToNode(volumeId);
}
} // namespace

SearchPageLogic::SearchPageLogic(std::optional<Book> book, QObject *parent)
    : QObject(parent)
    , m_book(std::move(book))
{
    reloadHistory();
}

QString SearchPageLogic::hintText() const
{
    if (!m_book)
        return QStringLiteral("请输入关键词");
    return QStringLiteral("在《") + StringUtils::isolated(m_book->name) +
           QStringLiteral("》中搜索");
}

QString SearchPageLogic::scopeBookId() const
{
    return m_book ? m_book->id : QString();
}

void SearchPageLogic::reloadHistory()
{
    history.set(HistoryUtils::getList());
}

void SearchPageLogic::close()
{
    if (closeDialog)
        closeDialog();
}

QCoro::Task<> SearchPageLogic::onTapSearch()
{
    // A blank is a key like any other: only the empty field brings the history back.
    const QString key = query.text();
    if (key.isEmpty()) {
        isShowResult.set(false);
        co_return;
    }
    HistoryUtils::add(key);
    reloadHistory();
    co_await search(key);
}

QCoro::Task<> SearchPageLogic::onTapHistoryItem(QString entry)
{
    query.setText(entry);
    co_await onTapSearch();
}

void SearchPageLogic::onTapClearHistory()
{
    HistoryUtils::clear();
    reloadHistory();
}

QCoro::Task<> SearchPageLogic::search(QString key)
{
    // The previous result stays on screen until this one is complete.
    isShowResult.set(true);
    const CoroGuard alive(this);
    const std::optional<QString> bookId =
        m_book ? std::optional<QString>(m_book->id) : std::nullopt;
    SearchResult next;
    next.key = key;
    if (!m_book) {
        next.books = co_await BookHelper::searchKey(key);
        if (!alive)
            co_return;
    }
    next.volumes = co_await VolumeHelper::searchKey(bookId, key);
    if (!alive)
        co_return;
    next.chapters = co_await ArticleHelper::searchKey(bookId, key, ArticleHelper::chapterType());
    if (!alive)
        co_return;
    next.notes = co_await ArticleHelper::searchKey(bookId, key, ArticleHelper::relateType());
    if (!alive)
        co_return;
    // Whichever search finishes last is the one shown.
    result.update([&next](SearchResult &shown) { shown = std::move(next); });
}

QCoro::Task<> SearchPageLogic::onTapBook(Book book)
{
    co_await BookPage::start(book.id);
}

QCoro::Task<> SearchPageLogic::onTapVolume(VolumeSearchResult hit)
{
    const QString volumeId = hit.volume.id;
    const QString bookId = hit.volume.bookId;
    if (m_book) {
        close(); // deletes this controller: only the copies above are used
        scrollCatalogToVolume(bookId, volumeId);
        co_return;
    }
    const std::optional<Book> book = LiveRecord::live(co_await BookHelper::queryById(bookId));
    if (!book) {
        ToastUtils::show(bookGoneMessage);
        co_return;
    }
    EditorPageDesktop::start(*book);
    co_await clockWait(openWaitMs);
    co_await clockWait(catalogWaitMs);
    scrollCatalogToVolume(bookId, volumeId);
}

QCoro::Task<> SearchPageLogic::onTapArticle(ArticleSearchResult hit)
{
    const QString key = result.get().key;
    if (!m_book) {
        co_await BookPage::start(hit.bookId, hit.articleId, key);
        co_return;
    }
    // Closing the dialog deletes this controller with it: only copies are used from here on.
    const QString bookId = m_book->id;
    close();
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(hit.articleId));
    if (!article)
        co_return;
    const QPointer<BookLogic> logic = BookLogic::find();
    if (!logic || logic->book.get().id != bookId)
        co_return;
    co_await clockWait(openWaitMs);
    if (!logic)
        co_return;
    logic->workspace().openTabPage(*article, false);
    TagLogic *current = logic->workspace().curTagLogic.get();
    if (!current)
        co_return;
    // A note's row lies in the catalog's "相关" tab, which the catalog switches to first.
    unawaited(logic->editorCatalogLogic().animateToNode(TagLogicAccess::articleId(current)));
    logic->workspace().findBarLogic.show();
    logic->workspace().findBarLogic.findController.setText(key);
    TagLogicAccess::find(current, key);
}
