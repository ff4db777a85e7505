// The book of 2,000 chapters in 20 volumes (5,000,000 characters) in its editor window at
// 1050 x 720:
// - from BookPage::start to the first frame with the catalog painted; baseline: pushing an
//   empty page route and painting it;
// - with all 20 volumes open (2,020 rows): a new chapter's EventArticleAdd, from the event to
//   the rows re-read and flattened with every volume still open, the list painted and its
//   scroll to the new row started; and one wheel step of the list, from the wheel event to the
//   end of the paint of the scrolled rows. Baseline: a plain QListWidget of as many 32-px rows
//   in a list of the same size (the row inserted, scrolled to and painted; the same wheel steps);
// - with all volumes open, the book's re-read after a finished sync, with its UI thread's share.
#include "bench/bench_support.h"
#include "bench/paint_probe.h"
#include "core/database/app_db.h"
#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_page.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/editor/editor_page_desktop.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_page.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kVolumes = 20;

int chapters()
{
    return BenchSupport::smoke() ? 40 : 2'000;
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
                    "cover, brief, seq, groupId) VALUES ('book', '', 1, 1, '长书', '作者', '', "
                    "'', '', 0, '')");
                book.exec();
                const QString body = BenchSupport::prose(2'500);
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
                    chapter.bindAll(
                        QStringLiteral("c%1").arg(i), QStringLiteral("第%1章").arg(i + 1),
                        QStringLiteral("vol%1").arg(i / (count / kVolumes)), body, qint64(i));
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
    BenchSupport::waitUntil(done, "the catalog never showed", 20'000);
}

std::unique_ptr<QvWindow> makeWindow()
{
    auto window = std::make_unique<QvWindow>();
    window->resize(1050, 720);
    window->start([] { return new QWidget; });
    window->show();
    QApplication::processEvents();
    return window;
}

GroupList *catalogOf(QvWindow &window)
{
    auto *page = window.findChild<EditorPageDesktop *>();
    return page && page->catalogView() ? page->catalogView()->catalogList() : nullptr;
}

void openBook(QvWindow &window, int rows)
{
    QCoro::waitFor(BookPage::start(QStringLiteral("book")));
    waitUntil([&] {
        GroupList *list = catalogOf(window);
        return list && list->rowModel()->rowCount() >= rows;
    });
    window.repaint();
}

void closeBook(QvWindow &window)
{
    if (auto *page = window.findChild<EditorPageDesktop *>())
        NavigatorUtils::close(page);
    // Outside an event loop, pages closed with deleteLater go only when asked.
    waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<EditorPageDesktop *>() == nullptr;
    });
}

void BM_OpenBookToCatalogPainted(benchmark::State &state)
{
    openLibrary();
    auto window = makeWindow();
    for (auto _ : state) {
        openBook(*window, kVolumes);
        state.PauseTiming();
        closeBook(*window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBookToCatalogPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselinePushEmptyPage(benchmark::State &state)
{
    auto window = makeWindow();
    for (auto _ : state) {
        auto *page = new QvPage(new QWidget);
        NavigatorUtils::pushPage(page, QStringLiteral("EmptyPage"));
        window->repaint();
        state.PauseTiming();
        NavigatorUtils::close(page);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaselinePushEmptyPage)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kOpenRows = 2'000 + kVolumes;

int openVolumes(GroupList *list)
{
    int open = 0;
    for (const QvNode &node : list->logic()->nodes().get())
        open += node.isFolder && node.isExpanded ? 1 : 0;
    return open;
}

// Opens every volume, as the writer does by tapping each folder row. Each toggle replaces the
// node list, so the ids are taken first.
void openEveryVolume(GroupList *list)
{
    QStringList closed;
    for (const QvNode &node : list->logic()->nodes().get()) {
        if (node.isFolder && !node.isExpanded)
            closed << node.id;
    }
    for (const QString &id : closed)
        list->logic()->toggleNode(id);
    QApplication::processEvents();
    if (openVolumes(list) != kVolumes || list->rowModel()->rowCount() != chapters() + kVolumes)
        throw std::runtime_error("not every volume opened");
}

// The book's window with every volume of its catalog open, the list at its top.
struct OpenCatalog
{
    OpenCatalog()
    {
        openLibrary();
        window = makeWindow();
        openBook(*window, kVolumes);
        list = catalogOf(*window);
        openEveryVolume(list);
        list->verticalScrollBar()->setValue(0);
        window->repaint();
    }
    ~OpenCatalog() { closeBook(*window); }

    std::unique_ptr<QvWindow> window;
    GroupList *list = nullptr;
};

bool scrollAnimationRunning(QAbstractScrollArea *area)
{
    const auto animations = area->verticalScrollBar()->findChildren<QPropertyAnimation *>();
    return std::any_of(animations.begin(), animations.end(), [](const QPropertyAnimation *a) {
        return a->state() == QAbstractAnimation::Running;
    });
}

// The row's top edge in the viewport, or none when the row is not in the list.
std::optional<int> rowTop(GroupList *list, const QString &id)
{
    const QList<QvNode> &rows = list->rowModel()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id)
            return i * GroupListLogic::itemExtent - list->verticalScrollBar()->value();
    }
    return std::nullopt;
}

// A chapter added at the end of the last volume while the list shows its top, so the list must
// scroll to it. It is taken out again afterwards (bare DELETE, catalog re-read, not timed): every
// run starts from the same 2,020 rows.
void BM_ArticleAddWithEveryVolumeOpen(benchmark::State &state)
{
    OpenCatalog catalog;
    GroupList *list = catalog.list;
    const QString lastVolume = QStringLiteral("vol%1").arg(kVolumes - 1);
    std::vector<double> samples;
    for (auto _ : state) {
        const std::optional<Article> added = QCoro::waitFor(
            ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("新的一章"),
                                  QStringLiteral("book"), lastVolume, false));
        const int rowsBefore = list->rowModel()->rowCount();
        QElapsedTimer timer;
        timer.start();
        EventBusUtils::eventBus().fire(EventArticleAdd{*added});
        waitUntil([&] {
            return list->rowModel()->rowCount() == rowsBefore + 1 && scrollAnimationRunning(list);
        });
        list->viewport()->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);

        // Checked after the timer: all volumes still open, and the new row on screen once the
        // scroll is over.
        waitUntil([&] { return !scrollAnimationRunning(list); });
        const std::optional<int> top = rowTop(list, added->id);
        const bool shown = openVolumes(list) == kVolumes && rowsBefore == kOpenRows && top &&
                           *top >= 0 &&
                           *top + GroupListLogic::itemExtent <= list->viewport()->height();
        QCoro::waitFor(AppDb::run([id = added->id](DbConnection &db) {
            DbStatement gone = db.prepare("DELETE FROM tb_article WHERE id = ?");
            gone.bindAll(id);
            gone.exec();
        }));
        QCoro::waitFor(list->logic()->bookLogic()->refreshCatalogNodes());
        list->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        if (!shown) {
            state.SkipWithError("the new row is not shown in the open catalog");
            break;
        }
    }
    state.counters["rows"] = kOpenRows;
    BenchSupport::reportPercentiles(state, samples);
}
BENCHMARK(BM_ArticleAddWithEveryVolumeOpen)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plain list of the same rows at the same size: names of the open catalog, 32-px rows.
std::unique_ptr<QListWidget> plainList(QSize size)
{
    auto list = std::make_unique<QListWidget>();
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int i = 0; i < kOpenRows; ++i) {
        auto *item = new QListWidgetItem(QStringLiteral("第%1章").arg(i + 1));
        item->setSizeHint(QSize(0, GroupListLogic::itemExtent));
        list->addItem(item);
    }
    list->resize(size);
    list->show();
    QApplication::processEvents();
    return list;
}

void BM_BaselinePlainListInsertRow(benchmark::State &state)
{
    OpenCatalog catalog;
    std::unique_ptr<QListWidget> list = plainList(catalog.list->size());
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto *item = new QListWidgetItem(QStringLiteral("新的一章"));
        item->setSizeHint(QSize(0, GroupListLogic::itemExtent));
        list->addItem(item);
        list->scrollToItem(item);
        list->viewport()->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        delete list->takeItem(list->row(item));
        list->scrollToTop();
        QApplication::processEvents();
    }
    BenchSupport::reportPercentiles(state, samples);
}
BENCHMARK(BM_BaselinePlainListInsertRow)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Wheel steps down the list, back to the top when it reaches the end (not timed).
void wheelDown(benchmark::State &state, QAbstractScrollArea *area)
{
    QScrollBar *bar = area->verticalScrollBar();
    QWidget *viewport = area->viewport();
    const QPointF at = QRectF(viewport->rect()).center();
    std::vector<double> samples;
    qint64 scrolled = 0;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            bar->setValue(0);
            QApplication::processEvents();
        }
        const int before = bar->value();
        BenchSupport::PaintProbe probe(viewport);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(viewport, &wheel);
        const bool painted = probe.waitForPaintAfter(0);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        if (!painted || bar->value() <= before) {
            state.SkipWithError("the wheel did not scroll the list");
            break;
        }
        scrolled += bar->value() - before;
    }
    state.counters["px_per_step"] = double(scrolled) / double(std::max<size_t>(1, samples.size()));
    BenchSupport::reportPercentiles(state, samples);
}

void BM_WheelStepWithEveryVolumeOpen(benchmark::State &state)
{
    OpenCatalog catalog;
    if (openVolumes(catalog.list) != kVolumes ||
        catalog.list->rowModel()->rowCount() != kOpenRows) {
        state.SkipWithError("not every volume is open");
        return;
    }
    state.counters["rows"] = catalog.list->rowModel()->rowCount();
    wheelDown(state, catalog.list);
}
BENCHMARK(BM_WheelStepWithEveryVolumeOpen)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BaselinePlainListWheelStep(benchmark::State &state)
{
    OpenCatalog catalog;
    std::unique_ptr<QListWidget> list = plainList(catalog.list->size());
    wheelDown(state, list.get());
}
BENCHMARK(BM_BaselinePlainListWheelStep)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What a finished sync makes the open book do: its book row, catalog and notes re-read one
// after the other. Arg 0: the sync changed nothing in this book (the common run); arg 1: it
// renamed one chapter and added one at the end of the last volume. Timed are the whole re-read,
// the UI thread's processor time in it and its longest stretch between two 1 ms ticks.
void BM_SyncSuccessReloadWithEveryVolumeOpen(benchmark::State &state)
{
    const bool changed = state.range(0) == 1;
    OpenCatalog catalog;
    GroupList *list = catalog.list;
    BookLogic *book = list->logic()->bookLogic();
    const QString lastVolume = QStringLiteral("vol%1").arg(kVolumes - 1);
    auto reload = [book]() -> QCoro::Task<> {
        co_await book->refreshBook();
        co_await book->refreshCatalogNodes();
        co_await book->refreshRelateNodes();
    };
    std::vector<double> samples, cpu, stretch;
    int round = 0;
    for (auto _ : state) {
        std::optional<Article> added;
        if (changed) {
            QCoro::waitFor(AppDb::run([round](DbConnection &db) {
                DbStatement rename = db.prepare(
                    "UPDATE tb_article SET name = ?, updateTime = updateTime + 1 WHERE id = 'c7'");
                rename.bindAll(QStringLiteral("改名%1").arg(round));
                rename.exec();
            }));
            added = QCoro::waitFor(
                ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("新的一章"),
                                      QStringLiteral("book"), lastVolume, false));
        }
        const int rowsBefore = list->rowModel()->rowCount();
        const BenchSupport::StretchMeter meter;
        const double cpuBefore = BenchSupport::threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(reload());
        list->viewport()->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(BenchSupport::threadCpuMs() - cpuBefore);
        stretch.push_back(double(meter.longestMs()));
        state.SetIterationTime(samples.back() / 1000.0);

        const bool shown = openVolumes(list) == kVolumes &&
                           list->rowModel()->rowCount() == rowsBefore + (changed ? 1 : 0);
        if (added) {
            QCoro::waitFor(AppDb::run([id = added->id](DbConnection &db) {
                DbStatement gone = db.prepare("DELETE FROM tb_article WHERE id = ?");
                gone.bindAll(id);
                gone.exec();
            }));
            QCoro::waitFor(book->refreshCatalogNodes());
        }
        QApplication::processEvents();
        ++round;
        if (!shown) {
            state.SkipWithError("the reload lost the open volumes or the new row");
            break;
        }
    }
    state.counters["rows"] = kOpenRows;
    std::sort(cpu.begin(), cpu.end());
    std::sort(stretch.begin(), stretch.end());
    state.counters["ui_cpu_p50_ms"] = cpu[cpu.size() / 2];
    state.counters["ui_cpu_max_ms"] = cpu.back();
    state.counters["stretch_max_ms"] = stretch.back();
    BenchSupport::reportPercentiles(state, samples);
}
BENCHMARK(BM_SyncSuccessReloadWithEveryVolumeOpen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
