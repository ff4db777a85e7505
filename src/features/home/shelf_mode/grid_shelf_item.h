#pragma once

#include "features/home/shelf_mode/shelf_cell.h"

class CoverBase;
class QvText;

// A grid cell: the cover at 0.95 x the grid's scale, the name and a second line (the author, or
// the group's book count), all centred; a tap on any of them opens the item.
class GridShelfItem final : public ShelfCell
{
    Q_OBJECT
public:
    GridShelfItem(ShelfItem item, qreal scale, QWidget *parent = nullptr);

    CoverBase *cover() const { return m_cover; }
    QvText *nameText() const { return m_name; }
    QvText *lineText() const { return m_line; }
    // The empty slot a dragged item leaves: the cell keeps its size, its content is not drawn.
    void setContentHidden(bool hidden);
    bool isContentHidden() const { return m_hidden; }

protected:
    void itemChanged() override;

private:
    void showTexts();

    qreal m_scale;
    CoverBase *m_cover = nullptr;
    QvText *m_name = nullptr;
    QvText *m_line = nullptr;
    bool m_hidden = false;
};
