#pragma once

#include "core/database/tb_book/qv_node.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_scene.h"

#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>
class QWidget;

// One tab of a catalog: the rows of the book's catalog (or related notes) as a flat list of
// 32-px rows, their scrolling, and what a tap or a right click on a row does.
class GroupListLogic final : public QObject
{
    Q_OBJECT
public:
    static constexpr int itemExtent = 32;
    static constexpr int quickScrollMs = 10;
    static constexpr int scrollMs = 300;

    // isRelate: the list of related notes instead of the catalog.
    GroupListLogic(BookLogic *bookLogic, CatalogScene scene, bool isRelate,
                   QObject *parent = nullptr);

    CatalogScene scene() const { return m_scene; }
    bool isRelate() const { return m_isRelate; }
    BookLogic *bookLogic() const { return m_bookLogic; }
    const Observable<QList<QvNode>> &nodes() const;

    // Rows top to bottom: stored order, or reversed by "isCatalogReverse" outside the reader.
    QList<QvNode> getNodes() const;
    bool isReverse() const;
    // Row index of the node, or -1; a chapter inside a collapsed volume expands the volume.
    int getNodePosition(const QString &id);
    void toggleNode(const QString &id);
    // Scrolls the row into view; errors (a list not on screen) are swallowed.
    void animateToNode(const QString &id, bool isQuickly = false);
    // The scroll offset that brings the row [top, top + 32) into a viewport of height h
    // scrolled by b, or none when it is already visible.
    static std::optional<int> scrollTargetFor(int position, int b, int h);

    QCoro::Task<> onTapNode(QvNode node);
    // position: global pointer position; host: the widget the menu belongs to.
    QCoro::Task<> onContextMenuNode(QWidget *host, QPoint position, QvNode node);
    std::optional<QString> getCurOpenArticleId() const;

    // The list view that scrolls; set by the view.
    void setScrollArea(QAbstractScrollArea *area);
    QAbstractScrollArea *scrollArea() const { return m_scrollArea; }

Q_SIGNALS:
    // The rows to show changed (a toggle, a rebuild, the order setting).
    void rowsChanged();

private:
    void setNodes(QList<QvNode> nodes);

    QPointer<BookLogic> m_bookLogic;
    const Observable<QList<QvNode>> m_noNodes;
    CatalogScene m_scene;
    bool m_isRelate;
    QPointer<QAbstractScrollArea> m_scrollArea;
};
