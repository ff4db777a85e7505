#pragma once

#include "core/utils/observable.h"
#include "features/home/shelf_mode/shelf_cell.h"
#include "widgets/qv_window_drag.h"

class CoverBase;
class QvText;

// A grid cell: the cover at 0.95 x the grid's scale, the name and a second line (the author, or
// the group's book count), all centred; a tap on any of them opens the item. In a cell narrower
// than that cover the cover shrinks to the cell's width.
class GridShelfItem final : public ShelfCell, public QvDropArea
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

    // The list this cell lives in, reordered live while an item is dragged over it.
    void setList(Observable<QList<ShelfItem>> *list) { m_list = list; }
    Observable<QList<ShelfItem>> *list() const { return m_list; }
    // A group's left strip, 10 x 140: entering it moves the dragged item to the group's place.
    QWidget *leftStrip() const { return m_strip; }
    void setLeftStrip(QWidget *strip) { m_strip = strip; }

    bool dragEnter(const std::any &data) override;
    void dragMove(const std::any &data) override;
    void dragLeave(const std::any &data) override;

    int heightAt(int width) const override;
    const NormalBookCover *ribbonCover() const override;

protected:
    void itemChanged() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTexts();
    void placeChildren();
    // The cover's scale in a cell of width.
    qreal coverScaleAt(int width) const;

    qreal m_scale;
    CoverBase *m_cover = nullptr;
    QvText *m_name = nullptr;
    QvText *m_line = nullptr;
    bool m_hidden = false;
    Observable<QList<ShelfItem>> *m_list = nullptr;
    QWidget *m_strip = nullptr;
};
