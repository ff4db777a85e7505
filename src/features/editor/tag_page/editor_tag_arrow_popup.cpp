#include "features/editor/tag_page/editor_tag_arrow_popup.h"

#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/sort_utils.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kHandleWidth = 24;
constexpr int kCloseWidth = 24;
} // namespace

EditorTagArrowPopup::EditorTagArrowPopup(QWidget *parent)
    : QWidget(parent)
    , m_workspace(EditorWorkspace::find())
{
    setObjectName(QStringLiteral("editorTagArrowPopup"));
    if (m_workspace) {
        m_workspace->tagLogics.watch(this, [this] { rebuild(); });
        m_workspace->curTagLogic.watch(this, [this] { rebuild(); });
    }
    rebuild();
}

void EditorTagArrowPopup::show(QWidget *context, QPoint position)
{
    unawaited(PopupUtils::show(context, position, new EditorTagArrowPopup));
}

int EditorTagArrowPopup::slotAt(qreal y, int count)
{
    return qBound(0, qRound((y - kVerticalPadding) / kItemHeight), count);
}

QList<QWidget *> EditorTagArrowPopup::rows() const
{
    return m_rows;
}

int EditorTagArrowPopup::rowAt(qreal y) const
{
    const int row = int((y - kVerticalPadding) / kItemHeight);
    return row >= 0 && row < m_rows.size() ? row : -1;
}

void EditorTagArrowPopup::rebuild()
{
    // The tabs changed under a drag: the dragged row's index no longer names it.
    endDrag();
    qDeleteAll(m_rows);
    m_rows.clear();
    const QList<TagLogic *> tabs = m_workspace ? m_workspace->tagLogics.get() : QList<TagLogic *>{};
    setFixedSize(qRound(kWidth), qRound(tabs.size() * kItemHeight + 2 * kVerticalPadding));
    const TagLogic *current = m_workspace ? m_workspace->curTagLogic.get() : nullptr;
    for (int i = 0; i < tabs.size(); ++i) {
        auto *name = new QvText(StringUtils::isolated(tabs[i]->article().name), this);
        name->setObjectName(QStringLiteral("tagPopupName"));
        name->setFontSize(13);
        name->setMaxLines(1);
        name->setElide(true);
        name->setColorRole(tabs[i] == current ? &QvBaseTheme::theme : &QvBaseTheme::text33);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        const int top = qRound(kVerticalPadding + i * kItemHeight);
        name->setGeometry(12, top, width() - 12 - kHandleWidth - kCloseWidth - 4,
                          qRound(kItemHeight));
        name->show();
        m_rows << name;
    }
    update();
}

void EditorTagArrowPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.cardFF);
    painter.drawRoundedRect(QRectF(rect()), 5, 5);
    painter.setPen(QPen(colours.text99, 1.3));
    for (int i = 0; i < m_rows.size(); ++i) {
        const qreal mid = kVerticalPadding + (i + 0.5) * kItemHeight;
        // The drag handle: three short bars; the close button: a cross.
        const qreal hx = width() - kCloseWidth - kHandleWidth / 2.0 - 4;
        for (qreal dy : {-4.0, 0.0, 4.0})
            painter.drawLine(QPointF(hx - 5, mid + dy), QPointF(hx + 5, mid + dy));
        const qreal cx = width() - kCloseWidth / 2.0 - 4;
        painter.drawLine(QPointF(cx - 4, mid - 4), QPointF(cx + 4, mid + 4));
        painter.drawLine(QPointF(cx + 4, mid - 4), QPointF(cx - 4, mid + 4));
    }
    if (m_dragFrom >= 0) {
        painter.setPen(QPen(colours.theme, 2));
        const qreal y = kVerticalPadding + slotAt(m_dragY, int(m_rows.size())) * kItemHeight;
        painter.drawLine(QPointF(6, y), QPointF(width() - 6, y));
    }
}

void EditorTagArrowPopup::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const int row = rowAt(at.y());
    const qreal handleLeft = width() - kCloseWidth - kHandleWidth - 4;
    if (row >= 0 && at.x() >= handleLeft && at.x() < handleLeft + kHandleWidth)
        startDrag(row, at.y());
}

void EditorTagArrowPopup::startDrag(int row, qreal y)
{
    m_dragFrom = row;
    m_dragY = y;
    const int top = qRound(kVerticalPadding + row * kItemHeight);
    m_grabOffset = y - top;
    // A stand-in of the row on the card colour, raised the way every sort list raises it.
    auto *proxy = new QWidget(this);
    proxy->setAttribute(Qt::WA_TransparentForMouseEvents);
    proxy->setAutoFillBackground(true);
    QPalette palette = proxy->palette();
    palette.setColor(QPalette::Window, QvThemeUtils::getColors(this).cardFF);
    proxy->setPalette(palette);
    proxy->setGeometry(4, top, width() - 8, qRound(kItemHeight));
    const auto *source = static_cast<const QvText *>(m_rows[row]);
    auto *name = new QvText(source->text(), proxy);
    name->setFontSize(13);
    name->setMaxLines(1);
    name->setElide(true);
    name->setColorRole(&QvBaseTheme::text33);
    name->setGeometry(source->x() - proxy->x(), 0, source->width(), proxy->height());
    SortUtils::defaultProxyDecorator(proxy);
    proxy->show();
    proxy->raise();
    m_dragProxy = proxy;
}

void EditorTagArrowPopup::endDrag()
{
    m_dragFrom = -1;
    delete m_dragProxy.data();
}

void EditorTagArrowPopup::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragFrom < 0)
        return;
    m_dragY = event->position().y();
    if (m_dragProxy)
        m_dragProxy->move(m_dragProxy->x(), qRound(m_dragY - m_grabOffset));
    update();
}

void EditorTagArrowPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_workspace)
        return;
    const QPointF at = event->position();
    if (m_dragFrom >= 0) {
        const int from = m_dragFrom;
        endDrag();
        const int to = slotAt(at.y(), int(m_rows.size()));
        if (to != from && to != from + 1)
            m_workspace->sortTagViews(from, to);
        update();
        return;
    }
    const int row = rowAt(at.y());
    if (row < 0 || event->button() != Qt::LeftButton)
        return;
    TagLogic *tab = m_workspace->tagLogics.get().value(row);
    if (!tab)
        return;
    if (at.x() >= width() - kCloseWidth - 4) {
        QPointer<EditorWorkspace> logic = m_workspace;
        logic->closeTabPage(tab->article());
        if (logic && logic->tagLogics.get().size() < 2)
            PopupUtils::dismiss();
        return;
    }
    const Article article = tab->article();
    const bool isCurrent = tab == m_workspace->curTagLogic.get();
    QPointer<EditorWorkspace> logic = m_workspace; // the popup may be gone after dismiss
    PopupUtils::dismiss();
    if (!isCurrent && logic)
        logic->openTabPage(article, false);
}
