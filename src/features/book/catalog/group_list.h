#pragma once

#include "core/database/tb_book/qv_node.h"
#include "features/book/catalog/group_list_logic.h"
#include "widgets/qv_window_drag.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>

// The flat rows of one catalog tab, for a list view of fixed-height rows.
class CatalogRowModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<QvNode> rows);
    const QList<QvNode> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<QvNode> m_rows;
    QList<QMetaObject::Connection> m_watches;
};

// One catalog tab's list: 32-px rows over a flat model, taps and right clicks, and rows that
// can be dragged onto one another.
class GroupList final : public QListView, public QvDropArea
{
    Q_OBJECT
public:
    static constexpr int bottomSpace = 30;
    static constexpr int dragImageShift = 20;

    explicit GroupList(GroupListLogic *logic, QWidget *parent = nullptr);

    GroupListLogic *logic() const { return m_logic; }
    CatalogRowModel *rowModel() const { return m_model; }
    // The row's node under a point of the viewport, or none.
    std::optional<QvNode> nodeAt(QPoint viewportPos) const;
    // The row drawn alone at the panel's width, for the drag image.
    QPixmap buildDragItem(const QvNode &node) const;

    bool dragEnter(const std::any &data) override;
    void dragMove(const std::any &data) override;
    void dragLeave(const std::any &data) override;
    void drop(const std::any &data) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void rebuild();
    void onDragStarted();

    QPointer<GroupListLogic> m_logic;
    CatalogRowModel *m_model;
};
