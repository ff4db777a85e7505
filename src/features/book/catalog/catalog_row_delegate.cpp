#include "features/book/catalog/catalog_row_delegate.h"

#include "core/utils/string_utils.h"
#include "features/book/book_assets.h"
#include "features/book/catalog/catalog_drag_rules.h"
#include "features/book/catalog/catalog_drag_state.h"
#include "features/book/catalog/catalog_reader.h"
#include "features/book/catalog/group_list.h"
#include "features/book/catalog/group_list_logic.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor iconGrey = QColor::fromRgba(0xFF98A1B5);
const QColor countGrey = QColor::fromRgba(0xFF808080);
const QColor readerRed = QColor::fromRgba(0xFFCC4141);
constexpr int arrowSize = 18;
constexpr int endGap = 10;

QFont fontOf(qreal px, bool bold = false)
{
    QFont font;
    font.setPixelSize(qRound(px));
    font.setBold(bold);
    return font;
}

void drawArrow(QPainter *painter, const QRectF &box, bool down, const QColor &colour)
{
    const QPointF c = box.center();
    QPainterPath path;
    if (down) {
        path.moveTo(c.x() - 4, c.y() - 2);
        path.lineTo(c.x(), c.y() + 2.5);
        path.lineTo(c.x() + 4, c.y() - 2);
    } else {
        path.moveTo(c.x() - 2, c.y() - 4);
        path.lineTo(c.x() + 2.5, c.y());
        path.lineTo(c.x() - 2, c.y() + 4);
    }
    painter->save();
    painter->setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

// Name, then the count right after it; the name gives way (ellipsis) when space runs short.
void drawNameAndCount(QPainter *painter, int x, const QRect &rect, const QString &name,
                      const QFont &nameFont, const QColor &nameColour, const QString &count,
                      qreal countPx)
{
    const QFont countFont = fontOf(countPx);
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
    const int available = rect.right() - endGap - countWidth - 6 - x;
    const QFontMetrics nameMetrics(nameFont);
    const QString shown = nameMetrics.elidedText(name, Qt::ElideRight, std::max(available, 0));
    const int nameWidth = nameMetrics.horizontalAdvance(shown);
    painter->setFont(nameFont);
    painter->setPen(nameColour);
    painter->drawText(QRect(x, rect.top(), nameWidth + 1, rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    painter->setFont(countFont);
    painter->setPen(countGrey);
    painter->drawText(QRect(x + nameWidth + 6, rect.top(), countWidth + 1, rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, count);
}
} // namespace

CatalogRowDelegate::CatalogRowDelegate(GroupList *list, CatalogScene scene)
    : QStyledItemDelegate(list)
    , m_list(list)
    , m_scene(scene)
{}

QSize CatalogRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(0, GroupListLogic::itemExtent);
}

void CatalogRowDelegate::paintRow(QPainter *painter, const QRect &rect, const QvNode &node,
                                  const QWidget *themeSource, CatalogScene scene, bool isCurrent,
                                  bool hovered)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(themeSource);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (hovered)
        painter->fillRect(rect, colours.hoverF4);
    if (const Volume *volume = node.volume()) {
        int x = rect.left();
        drawArrow(painter,
                  QRectF(x, rect.top() + (rect.height() - arrowSize) / 2.0, arrowSize, arrowSize),
                  node.isExpanded, colours.text66);
        x += arrowSize;
        painter->drawPixmap(x, rect.top() + (rect.height() - 13) / 2,
                            BookAssets::tinted(QStringLiteral("assets/icons/ic_common_folder.svg"),
                                               13, iconGrey, dpr));
        x += 13 + 2;
        drawNameAndCount(painter, x, rect, StringUtils::isolated(volume->name), fontOf(13),
                         colours.text33, countText(node), 10);
        return;
    }
    const SimpleArticle *article = node.article();
    if (!article)
        return;
    const bool editorCurrent = isCurrent && scene == CatalogScene::editorPage;
    const bool readerCurrent = isCurrent && scene == CatalogScene::readerPage;
    if (editorCurrent) {
        QColor background = colours.theme;
        background.setAlphaF(0.15);
        painter->fillRect(rect, background);
    }
    int x = rect.left() + (article->volumeId.isEmpty() ? 16 : 30);
    painter->drawPixmap(x, rect.top() + (rect.height() - 14) / 2,
                        BookAssets::tinted(QStringLiteral("assets/icons/ic_common_file.svg"), 14,
                                           editorCurrent ? colours.theme : iconGrey, dpr));
    x += 14 + 2;
    const QColor nameColour =
        editorCurrent ? colours.theme : (readerCurrent ? readerRed : colours.text33);
    drawNameAndCount(painter, x, rect, StringUtils::isolated(article->name),
                     fontOf(13, editorCurrent), nameColour, countText(node), 10.5);
}

void CatalogRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QList<QvNode> &rows = m_list->rowModel()->rows();
    if (index.row() < 0 || index.row() >= rows.size())
        return;
    const QvNode &node = rows[index.row()];
    const CatalogDragState &drag = CatalogDragState::instance();
    auto positionOf = [&rows](const std::optional<QvNode> &n) {
        if (!n)
            return -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].id == n->id)
                return i;
        }
        return -1;
    };
    const CatalogDragRules::RowLook look =
        drag.dragNode()
            ? CatalogDragRules::rowLook(node, drag.dragNode(), drag.targetNode(),
                                        positionOf(drag.dragNode()), positionOf(drag.targetNode()))
            : CatalogDragRules::RowLook{};

    const bool isCurrent = isCurrentRow(node);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(look.opacity);
    paintRow(painter, option.rect, node, m_list, m_scene, isCurrent, look.hover);
    if (look.line != CatalogDragRules::Edge::none) {
        const QColor theme = QvThemeUtils::getColors(m_list).theme;
        const int y =
            look.line == CatalogDragRules::Edge::top ? option.rect.top() : option.rect.bottom();
        painter->fillRect(
            QRect(option.rect.left() + look.lineStart, y, option.rect.width() - look.lineStart, 1),
            theme);
    }
    painter->restore();
}

QString CatalogRowDelegate::countText(const QvNode &node)
{
    if (node.isFolder)
        return QString::number(node.children.size()) + QStringLiteral("章");
    const SimpleArticle *article = node.article();
    return article ? QString::number(article->getWordsNumBySetting()) + QStringLiteral("字")
                   : QString();
}

bool CatalogRowDelegate::isCurrentRow(const QvNode &node) const
{
    if (node.isFolder)
        return false;
    if (m_scene == CatalogScene::editorPage) {
        const std::optional<QString> open = m_list->logic()->getCurOpenArticleId();
        return open && *open == node.id;
    }
    if (m_scene == CatalogScene::readerPage) {
        if (CatalogReader *reader = CatalogReader::find()) {
            const std::optional<Article> reading = reader->curArticle();
            return reading && reading->id == node.id;
        }
    }
    return false;
}
