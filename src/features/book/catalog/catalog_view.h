#pragma once

#include "features/book/catalog/catalog_logic.h"

#include <QPointer>
#include <QWidget>
class CatalogTabBar;
class GroupList;
class QStackedWidget;

// The catalog panel: the tabs "目录" and "相关" with the sort-order button, over the two lists.
// In the editor window it fills the panel it is given; as a sheet (isDialog) it is 0.7 of the
// window high.
class CatalogView final : public QWidget
{
    Q_OBJECT
public:
    CatalogView(CatalogLogic *logic, bool isDialog, QWidget *parent = nullptr);

    CatalogLogic *logic() const { return m_logic; }
    bool isDialog() const { return m_isDialog; }
    GroupList *catalogList() const { return m_catalogList; }
    GroupList *relateList() const { return m_relateList; }
    CatalogTabBar *tabBar() const { return m_tabBar; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void scrollToCurrentOnOpen();

    QPointer<CatalogLogic> m_logic;
    bool m_isDialog;
    bool m_openedOnce = false;
    CatalogTabBar *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    GroupList *m_catalogList = nullptr;
    GroupList *m_relateList = nullptr;
};
