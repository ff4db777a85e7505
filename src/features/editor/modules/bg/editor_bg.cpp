#include "features/editor/modules/bg/editor_bg.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/bg/editor_bg_cache.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "widgets/qv_image.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QCoroFuture>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The threads that compose backgrounds, apart from the worker pool so that a long count never
// holds a picture back. Joined when the process ends.
QThreadPool *composers()
{
    static QThreadPool pool;
    static const bool ready = (pool.setMaxThreadCount(2), true);
    Q_UNUSED(ready)
    return &pool;
}

struct Composed
{
    QImage source;
    QImage picture;
};
} // namespace

EditorBg::EditorBg(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_debounce.setSingleShot(true);
    connect(&m_debounce, &QTimer::timeout, this, [this] { unawaitedCompose(); });
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
        lower();
        // Not in a layout: made after its parent was shown (a window builds its workspace once
        // pushed), it would stay hidden, and every theme would show the window's own colour.
        show();
    }
    const auto onChange = [this] {
        refresh();
    };
    EditorThemeUtils::watch(this, onChange);
    SettingUtils::editorBgEffects().observable().watch(this, onChange);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, onChange);
    refresh();
}

EditorBg::~EditorBg() = default;

void EditorBg::unawaitedCompose()
{
    unawaited(composeWanted());
}

EditorBgComposer::Request EditorBg::currentRequest() const
{
    const bool isDark = QvThemeUtils::getColors(this).isDark;
    return {EditorThemeUtils::getEditorBg(isDark),
            EditorBgEffects::fromName(SettingUtils::editorBgEffects().getValue()), size(),
            EditorThemeUtils::isLandscape()};
}

void EditorBg::refresh()
{
    const EditorBgComposer::Request request = currentRequest();
    if (const std::optional<QRgb> colour = EditorThemeUtils::bgColor(request.path)) {
        m_debounce.stop();
        m_color = QColor::fromRgba(*colour);
        m_wanted = request;
        m_picture = QImage();
        m_failed = false;
        m_pending = false;
        update();
        return;
    }
    m_color.reset();
    showWanted(0);
}

void EditorBg::showWanted(int delayMs)
{
    m_wanted = currentRequest();
    if (const std::optional<QImage> cached = EditorBgCache::instance().find(m_wanted)) {
        m_debounce.stop();
        m_picture = *cached;
        m_failed = cached->isNull() && m_wanted.effect != EditorBgEffect::paperVein;
        m_shown = m_wanted;
        m_pending = false;
        update();
        return;
    }
    m_pending = true;
    // A new picture (not a new size of the one shown) would be wrong stretched: wait blank.
    if (m_shown.path != m_wanted.path || m_shown.effect != m_wanted.effect) {
        m_picture = QImage();
        m_failed = false;
    }
    if (delayMs <= 0) {
        m_debounce.stop();
        unawaitedCompose();
    } else {
        m_debounce.start(delayMs);
    }
    update();
}

QCoro::Task<> EditorBg::composeWanted()
{
    if (m_running)
        co_return; // the running composition looks at m_wanted again when it ends
    m_running = true;
    QPointer<EditorBg> self(this);
    while (m_pending && !m_wanted.size.isEmpty()) {
        const EditorBgComposer::Request request = m_wanted;
        const QImage source = EditorBgCache::instance().findSource(request.path).value_or(QImage());
        // The worker takes its own deep copy of a cached source: a picture shared with the UI
        // thread came out transparent when composed there.
        auto work = [request, source] {
            Composed out{source.isNull() ? EditorBgComposer::decode(request.path) : source.copy(),
                         {}};
            const QString overlayPath =
                EditorBgEffects::overlayAsset(request.effect, request.landscape);
            const QImage overlay =
                overlayPath.isEmpty() ? QImage() : EditorBgComposer::decode(overlayPath);
            out.picture =
                EditorBgComposer::compose(out.source, overlay, request.effect, request.size);
            return out;
        };
        // A named job and future: GCC 12 destroys a temporary operand of co_await twice, which
        // here dropped a reference to the request's path each time (freed while still cached).
        QFuture<Composed> job = QtConcurrent::run(composers(), std::move(work));
        const Composed composed = co_await job;
        if (!self)
            co_return;
        if (!composed.source.isNull())
            EditorBgCache::instance().insertSource(request.path, composed.source);
        EditorBgCache::instance().insert(request, composed.picture);
        if (request == m_wanted && !m_color) {
            m_picture = composed.picture;
            m_failed = composed.picture.isNull() && request.effect != EditorBgEffect::paperVein;
            m_shown = request;
            m_pending = false;
            update();
            Q_EMIT pictureReady();
        }
    }
    m_running = false;
}

void EditorBg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_color) {
        painter.fillRect(rect(), *m_color);
        return;
    }
    if (!m_picture.isNull()) {
        if (m_picture.size() == size())
            painter.drawImage(0, 0, m_picture);
        else
            painter.drawImage(rect(), m_picture); // a resize in progress: stretched, unsmoothed
        return;
    }
    if (m_failed)
        painter.fillRect(rect(), QvImage::placeholderColor(QvThemeUtils::getColors(this).isDark));
}

void EditorBg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_color)
        showWanted(resizeDebounceMs);
}

bool EditorBg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
