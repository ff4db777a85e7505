#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QWidget>

class QvContainer;

// The standard context menu: one 32 px row per item (icon, title), a separator after the rows
// that ask for one; 130 px wide at no text scaling, growing with the text scale.
class QvListPopup : public QWidget
{
    Q_OBJECT
public:
    explicit QvListPopup(const QList<QvPopupItem> &items, QWidget *parent = nullptr);

    QvContainer *row(int index) const { return m_rows.value(index); }
    const QvPopupItem &item(int index) const { return m_items.at(index); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    static qreal popupWidth();

    QSize sizeHint() const override;

private:
    QList<QvPopupItem> m_items;
    QList<QvContainer *> m_rows;
};
