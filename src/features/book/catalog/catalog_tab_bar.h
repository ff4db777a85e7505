#pragma once

#include "features/book/catalog/catalog_logic.h"

#include <QPointer>
#include <QWidget>

// The catalog's tab row: "目录" and "相关" in the middle half of the width with a 2-px
// indicator under the selected one, and the sort-order button at the right (not in the
// reader's sheet).
class CatalogTabBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 38;
    static constexpr int topGap = 4;
    static constexpr int sortButtonSize = 40;

    explicit CatalogTabBar(CatalogLogic *logic, QWidget *parent = nullptr);

    QRect tabRect(int index) const;
    QRect sortButtonRect() const;
    bool hasSortButton() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<CatalogLogic> m_logic;
};
