#include "features/book/catalog/group_list_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/article_context_menu.h"
#include "features/book/catalog/catalog_reader.h"
#include "features/book/catalog/volume_context_menu.h"
#include "features/book/live_record.h"
#include "features/book/tag_logic_access.h"
#include "widgets/dialog/navigator_utils.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QScrollBar>

namespace {
// CSS "ease": cubic-bezier(0.25, 0.1, 0.25, 1).
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}
} // namespace

GroupListLogic::GroupListLogic(BookLogic *bookLogic, CatalogScene scene, bool isRelate,
                               QObject *parent)
    : QObject(parent)
    , m_bookLogic(bookLogic)
    , m_scene(scene)
    , m_isRelate(isRelate)
{
    if (bookLogic)
        nodes().watch(this, [this] { Q_EMIT rowsChanged(); });
    SettingUtils::isCatalogReverse().observable().watch(this, [this] { Q_EMIT rowsChanged(); });
}

const Observable<QList<QvNode>> &GroupListLogic::nodes() const
{
    // The book's logic is watched, not owned: once it is gone the list has no rows.
    if (!m_bookLogic)
        return m_noNodes;
    return m_isRelate ? m_bookLogic->relateNodes : m_bookLogic->catalogNodes;
}

void GroupListLogic::setNodes(QList<QvNode> value)
{
    if (!m_bookLogic)
        return;
    auto &target = m_isRelate ? m_bookLogic->relateNodes : m_bookLogic->catalogNodes;
    target.update([&value](QList<QvNode> &list) { list = std::move(value); });
}

bool GroupListLogic::isReverse() const
{
    return m_scene != CatalogScene::readerPage && SettingUtils::isCatalogReverse().getValue();
}

QList<QvNode> GroupListLogic::getNodes() const
{
    if (!m_bookLogic)
        return {};
    return flattenNodes(nodes().get(), isReverse());
}

int GroupListLogic::getNodePosition(const QString &id)
{
    if (!m_bookLogic)
        return -1;
    const QList<QvNode> rows = getNodes();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id)
            return i;
    }
    for (const QvNode &row : rows) {
        if (!row.isFolder || row.isExpanded)
            continue;
        for (const QvNode &child : row.children) {
            if (child.id == id) {
                toggleNode(row.id);
                return getNodePosition(id);
            }
        }
    }
    return -1;
}

void GroupListLogic::toggleNode(const QString &id)
{
    if (!m_bookLogic)
        return;
    QList<QvNode> list = nodes().get();
    for (QvNode &node : list) {
        if (node.id == id) {
            node = node.withExpanded(!node.isExpanded);
            setNodes(std::move(list));
            return;
        }
    }
}

std::optional<int> GroupListLogic::scrollTargetFor(int position, int b, int h)
{
    const int top = position * itemExtent;
    const int bottom = top + itemExtent;
    if (top < b)
        return top;
    if (bottom > b + h)
        return bottom - h;
    return std::nullopt;
}

void GroupListLogic::animateToNode(const QString &id, bool isQuickly)
{
    const int position = getNodePosition(id);
    if (position < 0)
        return;
    QAbstractScrollArea *area = m_scrollArea;
    if (!area || !area->isVisible()) {
        qDebug() << "catalog: no list on screen to scroll to" << id;
        return;
    }
    QScrollBar *bar = area->verticalScrollBar();
    const std::optional<int> target =
        scrollTargetFor(position, bar->value(), area->viewport()->height());
    if (!target)
        return;
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(isQuickly ? quickScrollMs : scrollMs);
    animation->setEasingCurve(easeCurve());
    animation->setStartValue(bar->value());
    animation->setEndValue(std::clamp(*target, bar->minimum(), bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void GroupListLogic::setScrollArea(QAbstractScrollArea *area)
{
    m_scrollArea = area;
}

std::optional<QString> GroupListLogic::getCurOpenArticleId() const
{
    if (!m_bookLogic)
        return std::nullopt;
    TagLogic *current = m_bookLogic->workspace().curTagLogic.get();
    if (!current)
        return std::nullopt;
    return TagLogicAccess::articleId(current);
}

QCoro::Task<> GroupListLogic::onTapNode(QvNode node)
{
    if (node.isFolder) {
        toggleNode(node.id);
        co_return;
    }
    const CoroGuard alive(this);
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(node.id));
    if (!alive || !m_bookLogic)
        co_return;
    if (!article) {
        ToastUtils::show(QStringLiteral("文章不存在"));
        co_return;
    }
    switch (m_scene) {
    case CatalogScene::readerPage:
        if (CatalogReader *reader = CatalogReader::find()) {
            NavigatorUtils::pop();
            co_await reader->openArticle(*article, true);
        }
        break;
    case CatalogScene::editorPage:
        m_bookLogic->workspace().openTabPage(*article,
                                             m_bookLogic->workspace().tagLogics.get().size() < 2);
        break;
    case CatalogScene::bookPage:
        // The phone-layout editor page is not part of the desktop build; the editor window's
        // tab is the nearest thing a writer expects.
        m_bookLogic->workspace().openTabPage(*article, true);
        break;
    }
}

QCoro::Task<> GroupListLogic::onContextMenuNode(QWidget *host, QPoint position, QvNode node)
{
    if (m_scene == CatalogScene::readerPage)
        co_return;
    const CoroGuard alive(this);
    const QPointer<QWidget> row(host);
    if (node.isFolder) {
        const std::optional<Volume> volume =
            LiveRecord::live(co_await VolumeHelper::queryById(node.id));
        if (!alive || !m_bookLogic)
            co_return;
        if (!volume) {
            ToastUtils::show(QStringLiteral("分卷不存在"));
            co_return;
        }
        if (row)
            VolumeContextMenu::show(row, position, m_bookLogic, *volume);
        co_return;
    }
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(node.id));
    if (!alive || !m_bookLogic)
        co_return;
    if (!article) {
        ToastUtils::show(QStringLiteral("文章不存在"));
        co_return;
    }
    if (row)
        ArticleContextMenu::show(row, position, m_bookLogic, *article);
}
