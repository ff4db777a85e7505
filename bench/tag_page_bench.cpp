// The chapter tab on a 1,000,000-character chapter in paragraphs of about 300 characters:
// opening it (text in, laid out, first paint), a keystroke in the full tab page (ruled lines
// on, a common find text highlighted, pairs and full-width spaces on, every key saved), the UI
// thread's share of a save and the queue depth at 20 keys a second, and the three tidying
// steps. Baselines in the same run: a plain QTextEdit with the same text and line height, and
// a copy of the text for the tidying.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/path_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
int chapterLength()
{
    return BenchSupport::smoke() ? 20'000 : 1'000'000;
}

struct Library
{
    QTemporaryDir dir;
    Article article;
};

Library &library()
{
    static Library *lib = [] {
        auto *created = new Library;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000003"));
        QCoro::waitFor(AppDb::initAt(created->dir.filePath(QStringLiteral("qv_database.db"))));
        const std::optional<Article> target = QCoro::waitFor(
            ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("第一章 长夜"),
                                  QStringLiteral("book"), QString(), false));
        QCoro::waitFor(
            ArticleHelper::updateText(target->id, BenchSupport::chapterProse(chapterLength())));
        created->article = *QCoro::waitFor(ArticleHelper::queryById(target->id));
        return created;
    }();
    return *lib;
}

void report(benchmark::State &state, std::vector<double> &samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return;
    auto at = [&samples](double q) {
        return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = samples.back();
}

void typeOnce(QWidget *target)
{
    BenchSupport::typeKey(target, QStringLiteral("字"));
    QApplication::processEvents();
}

void richSettings()
{
    SettingUtils::editorRowLineShow().setValue(true);
    SettingUtils::isTwinSymbol().setValue(true);
    SettingUtils::isForceFullSpace().setValue(true);
}

struct OpenTab
{
    std::unique_ptr<TagLogic> logic;
    std::unique_ptr<TagPage> page;
};

// Opens the tab as the catalog does: shown, nothing focused, no caret yet.
OpenTab openTab(const Article &article)
{
    OpenTab tab;
    tab.logic = std::make_unique<TagLogic>(article);
    tab.page = std::make_unique<TagPage>(tab.logic.get());
    tab.page->resize(1000, 760);
    tab.page->show();
    QApplication::processEvents();
    return tab;
}

// Opening the tab: the controller, the page, the first paint.
void BM_OpenTagPage(benchmark::State &state)
{
    const Library &lib = library();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        OpenTab tab = openTab(lib.article);
        tab.page->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    report(state, samples);
}
BENCHMARK(BM_OpenTagPage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening the tab as the editor window does: inside a window that is already active (the
// page is not a window of its own, so no activation focus comes with it).
void BM_OpenTagPageInActiveWindow(benchmark::State &state)
{
    const Library &lib = library();
    QWidget host;
    host.resize(1000, 760);
    host.show();
    host.activateWindow();
    QApplication::processEvents();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto logic = std::make_unique<TagLogic>(lib.article);
        auto page = std::make_unique<TagPage>(logic.get(), &host);
        page->resize(1000, 760);
        page->show();
        QApplication::processEvents();
        page->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    report(state, samples);
}
BENCHMARK(BM_OpenTagPageInActiveWindow)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Focusing the opened body without a caret (a program's focus, Tab): the caret goes to the end
// and the view follows it, so the whole chapter is laid out. A click does not do this.
void BM_FocusBodyWithoutCaret(benchmark::State &state)
{
    const Library &lib = library();
    std::vector<double> samples;
    for (auto _ : state) {
        OpenTab tab = openTab(lib.article);
        QElapsedTimer timer;
        timer.start();
        tab.page->bodyField()->setFocus();
        QApplication::processEvents();
        tab.page->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    report(state, samples);
}
BENCHMARK(BM_FocusBodyWithoutCaret)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

QTextEdit *plainEdit(const QString &text)
{
    auto *edit = new QTextEdit;
    edit->setAcceptRichText(false);
    edit->setFrameShape(QFrame::NoFrame);
    QFont font = edit->font();
    const qreal px = 0.95 * 16;
    font.setPointSizeF(px * 72.0 / edit->logicalDpiY());
    edit->setFont(font);
    edit->setPlainText(text);
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(25, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(format);
    edit->resize(1000, 760);
    edit->show();
    return edit;
}

// Baseline: a plain QTextEdit's setPlainText, the same line height, first paint.
void BM_OpenPlainQTextEdit(benchmark::State &state)
{
    const Library &lib = library();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QTextEdit> edit(plainEdit(lib.article.text));
        QApplication::processEvents();
        edit->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    report(state, samples);
}
BENCHMARK(BM_OpenPlainQTextEdit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A keystroke in the middle of the chapter, key event to the end of the repaint, each one
// saved through the chapter-document queue.
void BM_TagPageKeystroke(benchmark::State &state)
{
    const Library &lib = library();
    richSettings();
    OpenTab tab = openTab(lib.article);
    tab.logic->find(QStringLiteral("山"));
    tab.logic->textController()->setSelection(
        QvTextSelection::collapsed(int(lib.article.text.size() / 2)));
    tab.page->bodyField()->setFocus();
    QApplication::processEvents();
    QWidget *target = tab.page->bodyField();
    std::vector<double> samples;
    int maxQueued = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        typeOnce(target);
        tab.page->bodyField()->viewport()->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        maxQueued =
            std::max(maxQueued, ChapterDocumentService::instance().pendingCount(lib.article.id));
    }
    state.counters["max_queued"] = maxQueued;
    report(state, samples);
    QCoro::waitFor(ChapterDocumentService::instance().flush());
}
BENCHMARK(BM_TagPageKeystroke)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainQTextEditKeystroke(benchmark::State &state)
{
    const Library &lib = library();
    std::unique_ptr<QTextEdit> edit(plainEdit(lib.article.text));
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(int(lib.article.text.size() / 2));
    edit->setTextCursor(cursor);
    QApplication::processEvents();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        typeOnce(edit.get());
        edit->viewport()->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    report(state, samples);
}
BENCHMARK(BM_PlainQTextEditKeystroke)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Typing at 20 keys a second through the tab's own road (the controller's edit, its undo
// step and the save handed to the queue): the UI thread's share of each key and the deepest
// queue of the chapter.
void BM_SaveAt20KeysPerSecond(benchmark::State &state)
{
    const Library &lib = library();
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    TagLogic logic(lib.article);
    std::vector<double> handOver;
    // From handing a save over to its row arriving back (the store thread's job and the wait
    // for it), for the saves that were the latest when they ended.
    std::vector<double> roundTrip;
    QElapsedTimer sinceHandOver;
    const QMetaObject::Connection done =
        QObject::connect(&logic.document(), &ChapterDocument::saved, [&](bool) {
            if (sinceHandOver.isValid())
                roundTrip.push_back(double(sinceHandOver.nsecsElapsed()) / 1e6);
        });
    int maxQueued = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        for (int i = 0; i < (BenchSupport::smoke() ? 5 : 60); ++i) {
            QvTextEditingController *text = logic.textController();
            const int end = int(text->text().size());
            timer.start();
            text->replace(end, 0, QStringLiteral("字"));
            handOver.push_back(double(timer.nsecsElapsed()) / 1e6);
            sinceHandOver.start();
            maxQueued = std::max(maxQueued, documents.pendingCount(lib.article.id));
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 50) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
                maxQueued = std::max(maxQueued, documents.pendingCount(lib.article.id));
            }
        }
        QCoro::waitFor(documents.flush());
        state.SetIterationTime(1);
    }
    QObject::disconnect(done);
    state.counters["max_queued"] = maxQueued;
    std::sort(roundTrip.begin(), roundTrip.end());
    if (!roundTrip.empty()) {
        state.counters["store_p50_ms"] = roundTrip[roundTrip.size() / 2];
        state.counters["store_max_ms"] = roundTrip.back();
    }
    report(state, handOver);
}
BENCHMARK(BM_SaveAt20KeysPerSecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The three pure tidying steps over the whole chapter.
void BM_TidyThreeSteps(benchmark::State &state)
{
    const Library &lib = library();
    SettingUtils::isClearExtraSpace().setValue(true);
    SettingUtils::paragraphIndent().setValue(QStringLiteral("two"));
    for (auto _ : state) {
        const QString out = TagLogic::handleBlankLine(
            TagLogic::handleParagraphIndent(TagLogic::clearExtraSpace(lib.article.text)));
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_TidyThreeSteps)->Unit(benchmark::kMillisecond);

// Baseline: one pass over the text that copies it line by line.
void BM_TidyBaselineCopyLines(benchmark::State &state)
{
    const Library &lib = library();
    for (auto _ : state) {
        QString out;
        out.reserve(lib.article.text.size());
        for (const QStringView line : QStringView(lib.article.text).split(u'\n')) {
            out += line;
            out += u'\n';
        }
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_TidyBaselineCopyLines)->Unit(benchmark::kMillisecond);
} // namespace
