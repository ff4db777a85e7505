#pragma once

#include "core/database/shelf_helper.h"

#include <QPointer>
#include <QWidget>

class NormalBookCover;

// One item of a shelf view. A right-click anywhere on it opens the item's own menu (the
// innermost handler wins over the shelf area's menu).
class ShelfCell : public QWidget
{
    Q_OBJECT
public:
    explicit ShelfCell(ShelfItem item, QWidget *parent = nullptr);

    const ShelfItem &item() const { return m_item; }
    // Shows the item's newer values (a reload keeps the cell, keyed by id).
    void setItem(const ShelfItem &item);

    // The height the cell takes at width.
    virtual int heightAt(int width) const;
    // The book cover whose tag ribbon reaches past it (the shelf view draws that part over the
    // cells), or null: a group, or a cell whose content is not drawn.
    virtual const NormalBookCover *ribbonCover() const;

protected:
    virtual void itemChanged() = 0;
    virtual void secondaryTap(QPoint globalPos);
    // Sends right-button presses of every child to secondaryTap.
    void takeSecondaryTaps();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ShelfItem m_item;
    mutable QPointer<const NormalBookCover> m_bookCover;
    mutable bool m_bookCoverFound = false;
};
