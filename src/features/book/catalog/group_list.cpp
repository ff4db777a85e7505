#include "features/book/catalog/group_list.h"

#include "core/setting/setting_editor_bar.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_drag_state.h"
#include "features/book/catalog/catalog_drop.h"
#include "features/book/catalog/catalog_reader.h"
#include "features/book/catalog/catalog_row_delegate.h"
#include "features/book/catalog/group_list_logic.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {
// For the whole-application tests: where each row of the shown list lies, by its record's id,
// and a point of the list below the rows, where a right click opens the panel's own menu.
void reportRows(const GroupList *list)
{
    if (!UiReport::enabled() || !list->isVisible())
        return;
    const QList<QvNode> &rows = list->rowModel()->rows();
    QWidget *viewport = list->viewport();
    int below = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const QRect rect = list->visualRect(list->rowModel()->index(i));
        below = rect.bottom() + 1;
        if (rect.intersects(viewport->rect()))
            UiReport::point(QStringLiteral("catalog row ") + rows[i].id, viewport, rect.center());
    }
    const int space = rows.isEmpty() ? viewport->height() / 2 : below + GroupList::bottomSpace / 2;
    if (space < viewport->height())
        UiReport::point(QStringLiteral("catalog space"), viewport,
                        QPoint(viewport->width() / 2, space));
}
} // namespace

void CatalogRowModel::setRows(QList<QvNode> rows)
{
    beginResetModel();
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        QObject::disconnect(watch);
    m_watches.clear();
    m_rows = std::move(rows);
    // A text update replaces only its node's data: only that row redraws.
    m_watches.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        m_watches.append(m_rows[i].data->watch(this, [this, i] {
            const QModelIndex at = index(i);
            Q_EMIT dataChanged(at, at);
        }));
    }
    endResetModel();
}

int CatalogRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CatalogRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const QvNode &node = m_rows[index.row()];
        if (const Volume *volume = node.volume())
            return volume->name;
        if (const SimpleArticle *article = node.article())
            return article->name;
    }
    return {};
}

GroupList::GroupList(GroupListLogic *logic, QWidget *parent)
    : QListView(parent)
    , m_logic(logic)
    , m_model(new CatalogRowModel(this))
{
    setModel(m_model);
    setItemDelegate(new CatalogRowDelegate(this, logic->scene()));
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    logic->setScrollArea(this);

    connect(logic, &GroupListLogic::rowsChanged, this, &GroupList::rebuild);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (QvWindowDrag::active() || !m_logic || index.row() >= m_model->rows().size())
            return;
        unawaited(m_logic->onTapNode(m_model->rows()[index.row()]));
    });
    connect(&CatalogDragState::instance(), &CatalogDragState::changed, viewport(),
            qOverload<>(&QWidget::update));
    if (BookLogic *book = logic->bookLogic())
        book->workspace().curTagLogic.watch(this, [this] { viewport()->update(); });
    if (logic->scene() == CatalogScene::readerPage) {
        if (CatalogReader *reader = CatalogReader::find()) {
            if (ObservableSignal *notifier = reader->curArticleNotifier())
                connect(notifier, &ObservableSignal::changed, viewport(),
                        qOverload<>(&QWidget::update));
        }
    }

    QvWindowDrag::Options drag;
    drag.imageOffset = QPoint(dragImageShift, 0);
    drag.data = [this]() -> std::any {
        QvWindowDrag *active = QvWindowDrag::active();
        if (!active)
            return {};
        const std::optional<QvNode> node =
            nodeAt(viewport()->mapFromGlobal(active->pressPosition()));
        return node ? std::any(*node) : std::any();
    };
    drag.image = [this]() {
        QvWindowDrag *active = QvWindowDrag::active();
        const std::optional<QvNode> node =
            active ? nodeAt(viewport()->mapFromGlobal(active->pressPosition())) : std::nullopt;
        return node ? buildDragItem(*node) : QPixmap();
    };
    drag.onStarted = [this] {
        onDragStarted();
    };
    drag.onEnd = [](bool) {
        CatalogDragState::instance().end();
    };
    new QvWindowDrag(viewport(), drag);
    rebuild();
    UiReport::atFirstPaint(viewport(), [this] { reportRows(this); });
}

void GroupList::rebuild()
{
    if (!m_logic)
        return;
    const int offset = verticalScrollBar()->value();
    m_model->setRows(m_logic->getNodes());
    // The scroll range follows the new rows now, not at the next layout: a scroll to a row
    // added at the end, started right after this, would otherwise stop at the old end.
    updateGeometries();
    verticalScrollBar()->setValue(offset);
    viewport()->update();
    if (UiReport::enabled())
        QTimer::singleShot(0, this, [this] { reportRows(this); });
}

void GroupList::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                            const QList<int> &roles)
{
    // Every row is one height and a changed row keeps it, so only the changed rows redraw. The
    // list view would lay all rows out again and repaint the whole list, at every saved key.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the list view's own is skipped on purpose
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

std::optional<QvNode> GroupList::nodeAt(QPoint viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid() || index.row() >= m_model->rows().size())
        return std::nullopt;
    return m_model->rows()[index.row()];
}

QPixmap GroupList::buildDragItem(const QvNode &node) const
{
    const int width = std::max(1, int(SettingEditorBar::getLeftAreaWidth()));
    const qreal dpr = devicePixelRatioF();
    constexpr int shadow = 2;
    QPixmap image(QSize(width + 2 * shadow, GroupListLogic::itemExtent + 2 * shadow) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    // Elevation 2: a soft edge under a card-coloured row.
    QColor edge = colours.shadow.isValid() ? colours.shadow : QColor(0, 0, 0, 40);
    for (int i = shadow; i > 0; --i) {
        QColor c = edge;
        c.setAlphaF(edge.alphaF() * (1.0 - double(i) / (shadow + 1)));
        painter.fillRect(
            QRect(shadow - i, shadow - i + 1, width + 2 * i, GroupListLogic::itemExtent + 2 * i),
            c);
    }
    const QRect row(shadow, shadow, width, GroupListLogic::itemExtent);
    painter.fillRect(row, colours.cardFF);
    CatalogRowDelegate::paintRow(&painter, row, node, this, m_logic->scene(), false, false);
    return image;
}

void GroupList::onDragStarted()
{
    QvWindowDrag *active = QvWindowDrag::active();
    if (!active || !m_logic)
        return;
    const std::optional<QvNode> node = nodeAt(viewport()->mapFromGlobal(active->pressPosition()));
    if (!node)
        return;
    CatalogDragState::instance().start(*node);
    if (!node->isFolder)
        return;
    // A dragged volume closes every open volume of the list: the volumes then sit one per row.
    // Each toggle replaces the node list, so the open ones are gathered first.
    QStringList open;
    for (const QvNode &row : m_logic->nodes().get()) {
        if (row.isFolder && row.isExpanded)
            open.append(row.id);
    }
    for (const QString &id : std::as_const(open))
        m_logic->toggleNode(id);
}

bool GroupList::dragEnter(const std::any &data)
{
    return std::any_cast<QvNode>(&data) != nullptr;
}

void GroupList::dragMove(const std::any &)
{
    QvWindowDrag *active = QvWindowDrag::active();
    if (!active)
        return;
    CatalogDragState::instance().setTarget(
        nodeAt(viewport()->mapFromGlobal(active->lastPosition())));
}

void GroupList::dragLeave(const std::any &)
{
    CatalogDragState::instance().setTarget(std::nullopt);
}

void GroupList::drop(const std::any &data)
{
    const QvNode *dragged = std::any_cast<QvNode>(&data);
    QvWindowDrag *active = QvWindowDrag::active();
    if (!dragged || !active)
        return;
    const std::optional<QvNode> target = nodeAt(viewport()->mapFromGlobal(active->lastPosition()));
    if (target)
        unawaited(DialogCollection::showingFailure(QStringLiteral("移动失败"),
                                                   CatalogDrop::drop(*dragged, *target)));
}

void GroupList::paintEvent(QPaintEvent *event)
{
    if (m_model->rows().isEmpty()) {
        QPainter painter(viewport());
        QFont font;
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(QvThemeUtils::getColors(this).text99);
        painter.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("暂无内容，右键新建"));
        return;
    }
    QListView::paintEvent(event);
}

void GroupList::contextMenuEvent(QContextMenuEvent *event)
{
    const std::optional<QvNode> node = nodeAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!node || !m_logic) {
        // Not on a row: the panel's own menu.
        event->ignore();
        return;
    }
    event->accept();
    unawaited(m_logic->onContextMenuNode(viewport(), event->globalPos(), *node));
}

void GroupList::updateGeometries()
{
    QListView::updateGeometries();
    // Room below the last row, so it never sits against the panel's edge. The range comes from
    // the heights alone: adding to the list's own maximum would show the scroll bar for a short
    // list, whose narrower viewport hides it again, and the two layouts would take turns forever.
    if (!m_model->rows().isEmpty()) {
        const int content = int(m_model->rows().size()) * GroupListLogic::itemExtent + bottomSpace;
        verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
    }
}
