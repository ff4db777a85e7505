#pragma once

#include <QList>
#include <QWidget>

// Children flowing left to right in rows as wide as the control, each at its size hint, with
// the given gaps between items and between rows. Its height follows its width.
class QvWrap final : public QWidget
{
    Q_OBJECT
public:
    explicit QvWrap(int spacing, int runSpacing, QWidget *parent = nullptr);

    // Takes ownership of the items; the previous ones are deleted once control returns to the
    // event loop.
    void setItems(const QList<QWidget *> &items);
    const QList<QWidget *> &items() const { return m_items; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the items in width (only measures without apply); the height used.
    int layoutItems(int width, bool apply) const;

    int m_spacing;
    int m_runSpacing;
    QList<QWidget *> m_items;
};
