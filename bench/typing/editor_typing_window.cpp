// The desktop editor window, as the application shows it, on one chapter read from a UTF-8
// file, on the real window system: a target for measuring key press to changed pixel from
// outside the process (typing_latency.sh). Ruled lines are on, as a writer who uses them has
// them; every key is saved as always.
//
//     editor_typing_window FILE
#include "app/composition_root.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/controller_registry.h"
#include "core/utils/path_utils.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {
// With QV_TYPING_TRACE set, where the time of each key goes inside the process: handling the
// key press, waiting for the window's repaint, and the repaint with its flush to the screen.
class TracingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_trace)
            return QApplication::notify(receiver, event);
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::UpdateRequest)
            return notifyOther(receiver, event);
        const bool key = event->type() == QEvent::KeyPress;
        const qint64 start = m_clock.nsecsElapsed();
        const double cpuStart = threadCpuMs();
        if (!key)
            m_parts.clear();
        const bool result = QApplication::notify(receiver, event);
        const qint64 end = m_clock.nsecsElapsed();
        const double cpu = threadCpuMs() - cpuStart;
        if (key && m_depth++ == 0) {
            reportBusyBefore(start);
            m_keyStart = start;
            m_keyEnd = end;
            if (end - start > 3'000'000)
                std::fprintf(stderr, "slow key %d: %.2f ms, %.2f ms on the processor\n",
                             static_cast<QKeyEvent *>(event)->key(), ms(end - start), cpu);
        } else if (!key && m_keyStart >= 0 && receiver->isWidgetType() &&
                   static_cast<QWidget *>(receiver)->isWindow()) {
            m_samples.push_back({ms(m_keyEnd - m_keyStart), ms(start - m_keyEnd), ms(end - start)});
            if (end - start > 3'000'000) {
                double inside = 0;
                for (const Part &p : m_parts)
                    inside += p.ms;
                std::fprintf(
                    stderr, "slow paint %.2f ms (%.2f on the processor), %.2f in %zu paint events:",
                    ms(end - start), cpu, inside, m_parts.size());
                for (const Part &p : m_parts)
                    std::fprintf(stderr, " %s/%s %dx%d %.2f;", p.className, p.parentName, p.w, p.h,
                                 p.ms);
                std::fprintf(stderr, "\n");
            }
            m_keyStart = -1;
            // The process is ended from outside: report every hundred keys.
            if (m_samples.size() == 100) {
                report();
                m_samples.clear();
            }
        }
        if (key)
            --m_depth;
        return result;
    }

private:
    // Any other event that kept the thread busy for more than a millisecond, remembered so
    // that a key arriving soon after can say what it may have waited for.
    bool notifyOther(QObject *receiver, QEvent *event)
    {
        if (m_otherDepth++ > 0) {
            const bool result = QApplication::notify(receiver, event);
            --m_otherDepth;
            return result;
        }
        const qint64 start = m_clock.nsecsElapsed();
        const int type = event->type();
        const char *className = receiver->metaObject()->className();
        const char *parentName =
            receiver->parent() ? receiver->parent()->metaObject()->className() : "";
        const bool result = QApplication::notify(receiver, event);
        --m_otherDepth;
        const qint64 end = m_clock.nsecsElapsed();
        if (type == QEvent::Paint)
            ++m_paintCounts[className];
        if (type == QEvent::Paint && m_parts.size() < 40) {
            const QRect r = static_cast<QPaintEvent *>(event)->rect();
            m_parts.push_back({className, parentName, r.width(), r.height(), ms(end - start)});
        }
        if (end - start > 1'000'000) {
            m_busy.push_back({start, end, type, className, parentName});
            if (m_busy.size() > 64)
                m_busy.erase(m_busy.begin());
        }
        return result;
    }
    void reportBusyBefore(qint64 keyStart)
    {
        for (const Busy &b : m_busy) {
            if (keyStart - b.end < 5'000'000)
                std::fprintf(
                    stderr, "  busy %.2f ms ending %.2f ms before a key: event %d to %s in %s\n",
                    ms(b.end - b.start), ms(keyStart - b.end), b.type, b.className, b.parentName);
        }
        m_busy.clear();
    }
    struct Busy
    {
        qint64 start, end;
        int type;
        const char *className;
        const char *parentName;
    };
    std::vector<Busy> m_busy;
    std::map<std::string, int> m_paintCounts;
    struct Part
    {
        const char *className;
        const char *parentName;
        int w, h;
        double ms;
    };
    std::vector<Part> m_parts;
    int m_otherDepth = 0;

    struct Sample
    {
        double key, wait, paint;
    };
    static double ms(qint64 ns) { return double(ns) / 1e6; }
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    void report()
    {
        if (m_samples.empty())
            return;
        auto line = [this](const char *name, double Sample::*part) {
            std::vector<double> values;
            for (const Sample &s : m_samples)
                values.push_back(s.*part);
            std::sort(values.begin(), values.end());
            std::fprintf(stderr, "%-6s p50 %.2f  p95 %.2f  max %.2f ms\n", name,
                         values[values.size() / 2], values[values.size() * 95 / 100],
                         values.back());
        };
        std::fprintf(stderr, "%zu keys\n", m_samples.size());
        for (const auto &[name, count] : m_paintCounts)
            std::fprintf(stderr, "  %d paints of %s\n", count, name.c_str());
        m_paintCounts.clear();
        line("key", &Sample::key);
        line("wait", &Sample::wait);
        line("paint", &Sample::paint);
    }

    const bool m_trace = qEnvironmentVariableIsSet("QV_TYPING_TRACE");
    QElapsedTimer m_clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 m_keyStart = -1;
    qint64 m_keyEnd = 0;
    int m_depth = 0;
    std::vector<Sample> m_samples;
};

// Every pending event, until nothing is left or the predicate holds.
bool pumpUntil(const std::function<bool()> &done, int limitMs = 60'000)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_typing_window FILE\n");
        return 2;
    }
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qv-typing-XXXXXX"));
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/share");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    TracingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    // The screens reach what they call up through the same wiring as in the application.
    CompositionRoot::installServices();
    CompositionRoot::installScreens();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QString text = QString::fromUtf8(file.readAll());

    // With QV_TYPING_FIELD set, the text field alone on the chapter, in a window of its own:
    // no store, no editor window around it.
    if (qEnvironmentVariableIsSet("QV_TYPING_FIELD")) {
        QvTextEditingController controller(text);
        QvTextField field(&controller);
        field.setMaxLines(0);
        field.resize(1200, 800);
        field.show();
        return QApplication::exec();
    }
    QCoro::waitFor(PathUtils::init());
    QCoro::waitFor(KvStore::init());
    DeviceIdUtils::setDeviceId(QStringLiteral("typing00000000000000000000000001"));
    QCoro::waitFor(AppDb::initAt(home.filePath(QStringLiteral("qv_database.db"))));
    DialogUtils::setTransitionsEnabled(false);
    SettingUtils::editorRowLineShow().setValue(true);
    const Book book = *QCoro::waitFor(
        BookHelper::insert(QStringLiteral("长夜行"), QStringLiteral("作者"),
                           QStringLiteral("新作品"), QString(), false, false, QString()));
    const std::optional<Article> inserted = QCoro::waitFor(ArticleHelper::insert(
        QStringLiteral("chapter"), QStringLiteral("第一章 雾中"), book.id, QString(), false));
    QCoro::waitFor(ArticleHelper::updateText(inserted->id, text));
    const Article article = *QCoro::waitFor(ArticleHelper::queryById(inserted->id));

    const QSize size(1200, 800);
    ScreenUtils::screenSize().set(QSizeF(size));
    QvWindow window;
    window.setWindowTitle(QStringLiteral("editor-typing"));
    window.resize(size);
    window.start([] { return new QWidget; });
    window.show();
    EditorPageDesktop::start(book);
    EditorPageDesktop *page = nullptr;
    if (!pumpUntil([&] { return (page = window.findChild<EditorPageDesktop *>()) != nullptr; }))
        return 1;
    page->bookLogic()->workspace().openTabPage(article, false);
    // The long chapter warns once that it is over the length limit: the writer closes it.
    QTimer::singleShot(1500, &window, [&window, page] {
        Navigator *navigator = window.navigator();
        while (navigator->currentRoute() && navigator->currentRoute()->content() != page)
            NavigatorUtils::close(navigator->currentRoute()->content());
        // The writer clicks into the text.
        if (auto *tab = qobject_cast<TagPage *>(page->tabHost()->currentPage()))
            tab->bodyField()->setFocus(Qt::MouseFocusReason);
    });
    const int result = QApplication::exec();
    QCoro::waitFor(ChapterDocumentService::instance().flush());
    ControllerRegistry::clear();
    return result;
}
