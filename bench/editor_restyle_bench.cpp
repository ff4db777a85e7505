// Restyling a chapter tab of 1,000,000 characters (paragraphs of about 300) when the writer
// changes the font size or the line spacing: the UI thread's work from the setting's change
// until the whole chapter is laid out again and the page repainted, the settle wait of a long
// chapter included (the event loop sleeps through it). Baseline in the same run: a plain
// QTextEdit with the same text and font, one mergeBlockFormat of a new fixed line height over
// the whole document, measured the same way. And a slider dragged over the font size: the
// longest stretch the UI thread stood still while it moved.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/path_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {
int chapterLength()
{
    return BenchSupport::smoke() ? 20'000 : 1'000'000;
}

QString chapterText(int characters)
{
    QString paragraph = QStringLiteral("\u3000\u3000") + BenchSupport::prose(300);
    paragraph.remove(u'\n');
    QString text;
    text.reserve(characters + paragraph.size() + 1);
    while (text.size() < characters)
        text += paragraph + u'\n';
    text.truncate(characters);
    return text;
}

const Article &chapter()
{
    static QTemporaryDir dir;
    static const Article article = [] {
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000019"));
        QCoro::waitFor(AppDb::initAt(dir.filePath(QStringLiteral("qv_database.db"))));
        const std::optional<Article> row = QCoro::waitFor(
            ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("第一章 长夜"),
                                  QStringLiteral("book"), QString(), false));
        QCoro::waitFor(ArticleHelper::updateText(row->id, chapterText(chapterLength())));
        return *QCoro::waitFor(ArticleHelper::queryById(row->id));
    }();
    return article;
}

// Longer than a long chapter's settle wait after the last change.
constexpr int settleMs = 350;

// Lays the rest of the document out now (Qt lays a long document out in steps on a timer).
void finishLayout(QTextDocument *doc)
{
    (void)doc->documentLayout()->blockBoundingRect(doc->lastBlock());
}

// One restyle per iteration, alternating between two values: the change, the settle wait,
// the rest of the layout and a repaint, in the UI thread's processor time.
void measure(benchmark::State &state, QWidget *shown, QTextDocument *doc,
             const std::function<void(bool)> &change)
{
    finishLayout(doc);
    shown->repaint();
    bool flip = false;
    std::vector<double> samples;
    for (auto _ : state) {
        flip = !flip;
        const double start = BenchSupport::threadCpuMs();
        change(flip);
        BenchSupport::runEventLoopFor(settleMs);
        finishLayout(doc);
        shown->repaint();
        samples.push_back(BenchSupport::threadCpuMs() - start);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    state.counters["blocks"] = doc->blockCount();
    BenchSupport::reportMedian(state, samples);
}

struct OpenTab
{
    std::unique_ptr<TagLogic> logic;
    std::unique_ptr<TagPage> page;
};

OpenTab openTab()
{
    OpenTab tab;
    tab.logic = std::make_unique<TagLogic>(chapter());
    tab.page = std::make_unique<TagPage>(tab.logic.get());
    tab.page->resize(1000, 760);
    tab.page->show();
    QApplication::processEvents();
    return tab;
}

void BM_BaselinePlainMergeBlockFormat(benchmark::State &state)
{
    const OpenTab tab = openTab(); // the same font as the tab's body
    QTextEdit edit;
    edit.setAcceptRichText(false);
    edit.setFrameShape(QFrame::NoFrame);
    edit.setFont(tab.page->bodyField()->font());
    edit.setPlainText(chapter().text);
    edit.resize(1000, 760);
    edit.show();
    QApplication::processEvents();
    measure(state, &edit, edit.document(), [&edit](bool flip) {
        QTextCursor all(edit.document());
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(flip ? 27 : 25, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(format);
        all.endEditBlock();
    });
}
BENCHMARK(BM_BaselinePlainMergeBlockFormat)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RestyleFontSize(benchmark::State &state)
{
    const OpenTab tab = openTab();
    measure(state, tab.page.get(), tab.page->bodyField()->document(),
            [](bool flip) { SettingUtils::editorFontSize().setValue(flip ? 17.0 : 16.0); });
    SettingUtils::editorFontSize().setValue(SettingUtils::defEditorFontSize());
}
BENCHMARK(BM_RestyleFontSize)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RestyleLineSpacing(benchmark::State &state)
{
    const OpenTab tab = openTab();
    IntSetting &spacing = SettingUtils::editorLayoutRowSpacing();
    const int initial = spacing.getValue();
    measure(state, tab.page.get(), tab.page->bodyField()->document(),
            [&](bool flip) { spacing.setValue(flip ? initial + 4 : initial); });
    spacing.setValue(initial);
}
BENCHMARK(BM_RestyleLineSpacing)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// The font-size slider dragged from 16 to 24 in 30 steps, one every 16 ms (a frame), then let
// go: the longest stretch without a turn of the event loop while it moved (the time reported),
// and after it was let go, until the chapter is laid out again.
void BM_FontSizeSliderDrag(benchmark::State &state)
{
    const OpenTab tab = openTab();
    finishLayout(tab.page->bodyField()->document());
    qint64 whileMoving = 0;
    qint64 afterRelease = 0;
    for (auto _ : state) {
        qint64 moving = 0;
        {
            const BenchSupport::StretchMeter meter;
            for (int step = 1; step <= 30; ++step) {
                SettingUtils::editorFontSize().setValue(16.0 + step * 8.0 / 30);
                BenchSupport::runEventLoopFor(16);
            }
            moving = meter.longestMs();
        }
        {
            // Long enough for the restyle and Qt's layout in steps to finish on their own.
            const BenchSupport::StretchMeter meter;
            BenchSupport::runEventLoopFor(settleMs + 2000);
            afterRelease = std::max(afterRelease, meter.longestMs());
        }
        finishLayout(tab.page->bodyField()->document());
        whileMoving = std::max(whileMoving, moving);
        state.SetIterationTime(double(moving) / 1000.0);
        SettingUtils::editorFontSize().setValue(16.0);
        BenchSupport::runEventLoopFor(settleMs);
        finishLayout(tab.page->bodyField()->document());
    }
    state.counters["longest_moving_ms"] = double(whileMoving);
    state.counters["longest_after_ms"] = double(afterRelease);
}
BENCHMARK(BM_FontSizeSliderDrag)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
