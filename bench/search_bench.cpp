// The search dialog over a book of 2,000 chapters in 20 volumes (5,000,000 characters), every
// chapter holding the two-character key: from Enter in the field to the painted result, in the
// book scope (volumes, chapters, notes) and the library scope (books too), the queries on the
// store thread. Baseline in the same run: one bare LIKE query over the same rows.
// Also the book's keystroke path: one EventArticleUpdate handled by the open book's controller
// (no store job), baseline an event delivered to a listener that does nothing.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/book/book_logic.h"
#include "features/search/search_page.h"
#include "features/search/search_page_logic.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kVolumes = 20;
const QString kKey = QStringLiteral("雾城");

int chapters()
{
    return BenchSupport::smoke() ? 40 : 2'000;
}

Book theBook()
{
    Book book;
    book.id = QStringLiteral("book");
    book.name = QStringLiteral("雾城纪事");
    book.author = QStringLiteral("作者");
    return book;
}

void openLibrary()
{
    static QTemporaryDir *dir = [] {
        auto *created = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000a"));
        QCoro::waitFor(AppDb::initAt(created->filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        const int count = chapters();
        auto fill = [count](DbConnection &db) {
            db.transaction([&] {
                DbStatement book = db.prepare(
                    "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, flag, "
                    "cover, brief, seq, groupId) VALUES ('book', '', 1, 1, ?, '作者', '', '', "
                    "'', 0, '')");
                book.bindAll(theBook().name);
                book.exec();
                // The key stands once in the middle of each chapter's 2,500 characters.
                const QString half = BenchSupport::prose(1'249);
                const QString body = half + kKey + half;
                for (int v = 0; v < kVolumes; ++v) {
                    DbStatement volume = db.prepare(
                        "INSERT INTO tb_volume (id, sync, createTime, updateTime, name, bookId, "
                        "seq) VALUES (?, '', 1, 1, ?, 'book', ?)");
                    volume.bindAll(QStringLiteral("vol%1").arg(v),
                                   QStringLiteral("第%1卷").arg(v + 1), qint64(v + 1));
                    volume.exec();
                }
                for (int i = 0; i < count; ++i) {
                    DbStatement chapter = db.prepare(
                        "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                        "brief, bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES "
                        "(?, '', 1, 1, ?, 'chapter', '', 'book', ?, ?, ?, 2500, 2500)");
                    chapter.bindAll(QStringLiteral("c%1").arg(i),
                                    QStringLiteral("第%1章").arg(i + 1),
                                    QStringLiteral("vol%1").arg(i % kVolumes), body, qint64(i));
                    chapter.exec();
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return created;
    }();
    Q_UNUSED(dir);
}

void waitUntil(const std::function<bool()> &done)
{
    BenchSupport::waitUntil(done, "the search never finished", 60'000);
}

void searchFromEnter(benchmark::State &state, bool library)
{
    openLibrary();
    QvWindow window;
    window.resize(1050, 720);
    window.start([] { return new QWidget; });
    window.show();
    QApplication::processEvents();
    SearchPage *page = library ? SearchPage::start() : SearchPage::startWithBook(theBook());
    page->logic()->query.setText(kKey);
    QApplication::processEvents();
    const int expected = std::min(chapters(), 200);
    for (auto _ : state) {
        int results = 0;
        auto connection = page->logic()->result.watch(page, [&results] { ++results; });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(page->field(), &enter);
        waitUntil([&results] { return results > 0; });
        window.repaint();
        QObject::disconnect(connection);
        if (page->logic()->result.get().chapters.size() != expected)
            state.SkipWithError("wrong number of chapter hits");
    }
}

void BM_SearchBookScopeEnterToPaint(benchmark::State &state)
{
    searchFromEnter(state, false);
}
BENCHMARK(BM_SearchBookScopeEnterToPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchLibraryScopeEnterToPaint(benchmark::State &state)
{
    searchFromEnter(state, true);
}
BENCHMARK(BM_SearchLibraryScopeEnterToPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineBareLikeQuery(benchmark::State &state)
{
    openLibrary();
    for (auto _ : state) {
        auto job = [](DbConnection &db) {
            DbStatement query = db.prepare("SELECT id FROM tb_article WHERE text LIKE ?");
            query.bindAll(QStringLiteral("%") + kKey + QStringLiteral("%"));
            int rows = 0;
            while (query.step())
                ++rows;
            return rows;
        };
        if (QCoro::waitFor(AppDb::run(std::move(job))) != chapters())
            state.SkipWithError("wrong number of rows");
    }
}
BENCHMARK(BM_BaselineBareLikeQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open book's controller with its catalog loaded; each iteration delivers one update of a
// chapter whose word count grew, as the save of one keystroke fires it.
void BM_BookLogicArticleUpdate(benchmark::State &state)
{
    openLibrary();
    BookLogic logic(theBook());
    logic.onInitState();
    waitUntil([&logic] { return logic.getNode(QStringLiteral("c7")).has_value(); });
    Article article = *QCoro::waitFor(ArticleHelper::queryById(QStringLiteral("c7")));
    for (auto _ : state) {
        ++article.wordsNumAll;
        ++article.wordsNumText;
        EventBusUtils::eventBus().fire(EventArticleUpdate{article});
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_BookLogicArticleUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BaselineEventToIdleListener(benchmark::State &state)
{
    QObject owner;
    int seen = 0;
    EventSubscription subscription =
        EventBusUtils::eventBus().on(&owner, [&seen](const std::any &) { ++seen; });
    Article article;
    for (auto _ : state) {
        EventBusUtils::eventBus().fire(EventArticleUpdate{article});
        QCoreApplication::sendPostedEvents();
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_BaselineEventToIdleListener)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
