// The shelf page as the writer meets it: the library of 500 books (450 in 50 groups), each
// with a 360 x 480 JPEG cover in the cover folder, in a 1050 x 720 window.
// - First paint: from creating the page to the frame with every cover in the viewport drawn,
//   with the UI thread's longest stretch (1 ms ticker). Baseline: a plain QListWidget icon
//   view loading each full-size cover with QPixmap on the UI thread.
// - Wheel steps from top to bottom, event to end of repaint, 95th percentile. Baseline: a plain
//   QScrollArea of as many QLabel pictures.
// - A reload after EventBookUpdate of one book, to the repainted frame, with the decodes counted.
// - On a top level of 100 books numbered 0..99, item 40 dropped onto item 45: the rows written
//   and the store job; and one live reorder step (move, relayout, repaint).
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/events.h"
#include "core/database/shelf_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/home/covers/cover_image_cache.h"
#include "features/home/home_page_desktop.h"
#include "features/home/home_page_logic.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/home/shelf_mode/shelf_view.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using BenchSupport::StretchMeter;

// The smoke run under ctest only checks that the benchmarks still work, on a tiny shelf.
int groups()
{
    return BenchSupport::smoke() ? 2 : 50;
}
int booksPerGroup()
{
    return BenchSupport::smoke() ? 2 : 9;
}
int topBooks()
{
    return BenchSupport::smoke() ? 3 : 50;
}

int chaptersPerBook()
{
    return BenchSupport::smoke() ? 2 : 200;
}

QString coverPath(int i)
{
    return BookHelper::coverDir() + QStringLiteral("/cover%1.jpg").arg(i);
}

void writeCover(int i)
{
    QImage image(360, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 360, 480);
    gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 200));
    gradient.setColorAt(1, QColor::fromHsv((i * 53) % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QString(), 40));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
    painter.end();
    image.save(coverPath(i), "JPEG", 85);
}

void insertBook(DbConnection &db, int index, const QString &groupId, qint64 seq)
{
    const QString id = QStringLiteral("book%1").arg(index, 28, 10, QChar(u'0'));
    DbStatement insert = db.prepare(
        "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, flag, cover, "
        "brief, seq, groupId) VALUES (?, '', 1, 1, ?, '作者', '新作品', ?, '', ?, ?)");
    insert.bindAll(id, QStringLiteral("书名%1").arg(index), coverPath(index), seq, groupId);
    insert.exec();
    for (int c = 0; c < chaptersPerBook(); ++c) {
        DbStatement chapter = db.prepare(
            "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, brief, "
            "bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES (?, '', 1, 1, ?, "
            "'chapter', '', ?, '', '短章', ?, 2, 2)");
        chapter.bindAll(id + QStringLiteral("c%1").arg(c), QStringLiteral("第%1章").arg(c + 1), id,
                        qint64(c));
        chapter.exec();
    }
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
        QDir().mkpath(BookHelper::coverDir());
        const int books = groups() * booksPerGroup() + topBooks();
        for (int i = 0; i < books; ++i)
            writeCover(i);
        auto fill = [](DbConnection &db) {
            db.transaction([&] {
                qint64 seq = 0;
                int book = 0;
                for (int g = 0; g < groups(); ++g) {
                    const QString groupId = QStringLiteral("group%1").arg(g, 27, 10, QChar(u'0'));
                    DbStatement group = db.prepare(
                        "INSERT INTO tb_group (id, sync, createTime, updateTime, name, seq, "
                        "remarks) VALUES (?, '', 1, 1, ?, ?, '')");
                    group.bindAll(groupId, QStringLiteral("分组%1").arg(g), seq++);
                    group.exec();
                    for (int b = 0; b < booksPerGroup(); ++b)
                        insertBook(db, book++, groupId, seq++);
                }
                for (int b = 0; b < topBooks(); ++b)
                    insertBook(db, book++, QString(), seq++);
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return created;
    }();
    Q_UNUSED(dir);
}

HomePageDesktop *pageOf(QvWindow &window)
{
    return window.findChild<HomePageDesktop *>();
}

bool shelfShown(QvWindow &window, qsizetype items)
{
    HomePageDesktop *page = pageOf(window);
    return page && page->shelfView() && page->logic()->shelfItems.get().size() == items &&
           page->shelfView()->isComplete();
}

// Runs the event loop until the shelf holds its items, every cell is built and no cover of
// the viewport is still being decoded, then draws the frame.
void untilCoversDrawn(QvWindow &window, qsizetype items)
{
    QElapsedTimer deadline;
    deadline.start();
    auto waitFor = [&deadline](const std::function<bool()> &done) {
        while (!done()) {
            if (deadline.elapsed() > 60'000)
                throw std::runtime_error("the shelf never finished drawing");
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    };
    waitFor([&] { return shelfShown(window, items); });
    window.repaint();
    waitFor([] { return CoverImageCache::instance().pendingCount() == 0; });
    QApplication::processEvents();
    window.repaint();
}

std::unique_ptr<QvWindow> shelfWindow()
{
    auto window = std::make_unique<QvWindow>();
    window->resize(1050, 720);
    window->start([] { return new HomePageDesktop; });
    window->show();
    return window;
}

qsizetype topLevel()
{
    return groups() + topBooks();
}

void BM_ShelfFirstPaint(benchmark::State &state)
{
    openLibrary();
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CoverImageCache::instance().clear();
        state.ResumeTiming();
        StretchMeter meter;
        std::unique_ptr<QvWindow> window = shelfWindow();
        untilCoversDrawn(*window, topLevel());
        longest = std::max(longest, meter.longestMs());
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["ui_longest_stretch_ms"] = double(longest);
}
BENCHMARK(BM_ShelfFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineListWidgetFullCovers(benchmark::State &state)
{
    openLibrary();
    for (auto _ : state) {
        QListWidget list;
        list.setViewMode(QListView::IconMode);
        list.setIconSize(QSize(100, 133));
        list.resize(1050, 720);
        for (int i = 0; i < topLevel(); ++i)
            list.addItem(
                new QListWidgetItem(QIcon(QPixmap(coverPath(i))), QStringLiteral("书名%1").arg(i)));
        list.show();
        list.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BaselineListWidgetFullCovers)->Unit(benchmark::kMillisecond)->UseRealTime();

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[qMin(values.size() - 1, qsizetype(p * double(values.size())))];
}

// One wheel notch down on the viewport, then the repaint it causes.
double wheelStepMs(QWidget *viewport, QWidget *window)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(viewport, &wheel);
    QApplication::processEvents();
    window->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

void scrollToEnd(benchmark::State &state, QAbstractScrollArea *area, QWidget *window)
{
    QList<double> steps;
    for (auto _ : state) {
        area->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        while (area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum())
            steps.append(wheelStepMs(area->viewport(), window));
    }
    state.counters["steps"] = double(steps.size());
    state.counters["step_p95_ms"] = percentile(steps, 0.95);
    state.counters["step_max_ms"] = percentile(steps, 1.0);
}

void BM_ShelfWheelToTheEnd(benchmark::State &state)
{
    openLibrary();
    std::unique_ptr<QvWindow> window = shelfWindow();
    untilCoversDrawn(*window, topLevel());
    scrollToEnd(state, pageOf(*window)->shelfView(), window.get());
}
BENCHMARK(BM_ShelfWheelToTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineScrollAreaOfLabels(benchmark::State &state)
{
    openLibrary();
    QScrollArea area;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    for (int i = 0; i < topLevel(); ++i) {
        auto *label = new QLabel;
        label->setPixmap(QPixmap(coverPath(i)).scaled(100, 133));
        column->addWidget(label);
    }
    area.setWidget(content);
    area.resize(1050, 720);
    area.show();
    QApplication::processEvents();
    scrollToEnd(state, &area, &area);
}
BENCHMARK(BM_BaselineScrollAreaOfLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShelfReloadAfterBookUpdate(benchmark::State &state)
{
    openLibrary();
    std::unique_ptr<QvWindow> window = shelfWindow();
    untilCoversDrawn(*window, topLevel());
    const int decodesBefore = CoverImageCache::instance().decodeCount();
    const QString bookId =
        QStringLiteral("book%1").arg(groups() * booksPerGroup(), 28, 10, QChar(u'0'));
    int round = 0;
    for (auto _ : state) {
        // The update that the event reports: the book's name changed in the store.
        state.PauseTiming();
        auto rename = [bookId, name = QStringLiteral("改名%1").arg(++round)](DbConnection &db) {
            DbStatement update = db.prepare("UPDATE tb_book SET name = ? WHERE id = ?");
            update.bindAll(name, bookId);
            update.exec();
        };
        QCoro::waitFor(AppDb::run(std::move(rename)));
        state.ResumeTiming();
        // The bus delivers the event on the next turn; the reload's query and its
        // continuation are done once the store's barrier returns.
        EventBusUtils::eventBus().fire(EventBookUpdate{bookId});
        QApplication::processEvents();
        QCoro::waitFor(AppDb::barrier());
        QApplication::processEvents();
        window->repaint();
    }
    state.counters["covers_decoded_again"] =
        double(CoverImageCache::instance().decodeCount() - decodesBefore);
}
BENCHMARK(BM_ShelfReloadAfterBookUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

// A separate shelf of 100 books on the top level, seq 0..99, for the reorder.
QList<ShelfItem> hundredBooks()
{
    QList<ShelfItem> items;
    for (int i = 0; i < 100; ++i) {
        Book book;
        book.id = QStringLiteral("sort%1").arg(i, 28, 10, QChar(u'0'));
        book.seq = i;
        items.append(book);
    }
    return items;
}

void BM_ShelfDrop40Onto45(benchmark::State &state)
{
    openLibrary();
    const QList<ShelfItem> start = hundredBooks();
    qint64 written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fill = [start](DbConnection &db) {
            db.transaction([&] {
                db.prepare("DELETE FROM tb_book WHERE id LIKE 'sort%'").exec();
                for (const ShelfItem &item : start) {
                    const Book &book = std::get<Book>(item);
                    DbStatement insert = db.prepare(
                        "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, "
                        "flag, cover, brief, seq, groupId) VALUES (?, '', 1, 1, ?, '', '', '', "
                        "'', ?, '')");
                    insert.bindAll(book.id, book.id, book.seq);
                    insert.exec();
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        QList<ShelfItem> moved = start;
        ShelfOrder::moveItem(moved, ShelfOrder::idOf(start[40]), ShelfOrder::idOf(start[45]));
        state.ResumeTiming();
        benchmark::DoNotOptimize(QCoro::waitFor(ShelfHelper::sort(moved)));
        state.PauseTiming();
        auto count = [](DbConnection &db) {
            DbStatement changed =
                db.prepare("SELECT COUNT(*) FROM tb_book WHERE id LIKE 'sort%' AND updateTime > 1");
            changed.step();
            return changed.int64(0);
        };
        written = QCoro::waitFor(AppDb::run(std::move(count)));
        state.ResumeTiming();
    }
    state.counters["rows_written"] = double(written);
    auto clear = [](DbConnection &db) {
        db.prepare("DELETE FROM tb_book WHERE id LIKE 'sort%'").exec();
    };
    QCoro::waitFor(AppDb::run(std::move(clear)));
}
BENCHMARK(BM_ShelfDrop40Onto45)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShelfLiveReorderStep(benchmark::State &state)
{
    openLibrary();
    std::unique_ptr<QvWindow> window = shelfWindow();
    untilCoversDrawn(*window, topLevel());
    HomePageLogic *logic = pageOf(*window)->logic();
    const QList<ShelfItem> items = logic->shelfItems.get();
    QList<double> steps;
    int i = 0;
    for (auto _ : state) {
        QList<ShelfItem> list = logic->shelfItems.get();
        // Back and forth between the places of items 40 and 45 (fewer on the smoke shelf).
        const qsizetype from = qMin<qsizetype>(40, list.size() - 2);
        const qsizetype to = qMin<qsizetype>(45, list.size() - 1);
        const QString dragged = ShelfOrder::idOf(list[i % 2 ? to : from]);
        const QString target = ShelfOrder::idOf(list[i % 2 ? from : to]);
        ++i;
        QElapsedTimer timer;
        timer.start();
        ShelfOrder::moveItem(list, dragged, target);
        logic->shelfItems.set(list);
        pageOf(*window)->shelfView()->relayout();
        window->repaint();
        steps.append(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["step_p95_ms"] = percentile(steps, 0.95);
    logic->shelfItems.set(items);
}
BENCHMARK(BM_ShelfLiveReorderStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
