#pragma once

#include "features/home/shelf_mode/shelf_cell.h"

class CoverBase;
class QvText;

// A list row, 130 x 0.95 high: the cover at 0.75 x 0.95, up to three lines of text and the more
// button. No hover layer in this mode. A long press or the more button opens the item's sheet;
// a right-click opens the book menu (a group row has none).
class ListShelfItem final : public ShelfCell
{
    Q_OBJECT
public:
    explicit ListShelfItem(ShelfItem item, QWidget *parent = nullptr);

    QvText *titleText() const { return m_title; }
    QvText *secondText() const { return m_second; }
    QvText *thirdText() const { return m_third; }
    QWidget *moreButton() const { return m_more; }

    int heightAt(int width) const override;

protected:
    void itemChanged() override;
    void secondaryTap(QPoint globalPos) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showTexts();

    CoverBase *m_cover = nullptr;
    QvText *m_title;
    QvText *m_second;
    QvText *m_third;
    QWidget *m_more;
};
