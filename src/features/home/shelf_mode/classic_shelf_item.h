#pragma once

#include "features/home/shelf_mode/shelf_cell.h"

class CoverBase;
class QvText;

// A classic card, 96 x 1.2 x 0.95 by 128 x 1.2 x 0.95 at the top centre of its cell (in a
// narrower cell, shrunk to the cell's width). A book without a cover picture shows a text cover
// (name, a line, author); a group shows its cover with a name band at the bottom, which opens
// the group's sheet.
class ClassicShelfItem final : public ShelfCell
{
    Q_OBJECT
public:
    explicit ClassicShelfItem(ShelfItem item, QWidget *parent = nullptr);

    CoverBase *cover() const { return m_cover; }
    QvText *nameText() const { return m_name; }
    QvText *authorText() const { return m_author; }
    QWidget *card() const { return m_card; }

    int heightAt(int width) const override;

protected:
    void itemChanged() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showItem();
    // The card's and its cover's scale in a cell of width.
    static qreal scaleAt(int width);

    QWidget *m_card;
    CoverBase *m_cover = nullptr;
    QvText *m_name = nullptr;
    QvText *m_author = nullptr;
};
