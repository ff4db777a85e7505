#pragma once

#include <QImage>
#include <QWidget>

// The crop control: the picture fitted on white, a dimmed mask outside the rectangle, the
// rectangle of a fixed aspect moved by dragging inside it and resized by its corner handle.
class CropArea final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHandle = 14;

    CropArea(QImage image, qreal aspect, QWidget *parent = nullptr);

    qreal aspect() const { return m_aspect; }
    // The rectangle in widget and in picture coordinates.
    QRectF selection() const { return m_selection; }
    QRect selectionInImage() const;
    QRectF pictureRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void resetSelection();
    void setSelection(QRectF rect);

    QImage m_image;
    qreal m_aspect;
    QRectF m_selection;
    enum class Grab { None, Move, Resize } m_grab = Grab::None;
    QPointF m_last;
};
