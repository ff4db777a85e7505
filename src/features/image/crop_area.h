#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

// The crop control: the picture fitted on white, a dimmed mask outside the rectangle, the
// rectangle of a fixed aspect moved by dragging inside it and resized by any of its corners
// (the opposite corner stays). The rectangle starts a little inside the largest one the
// picture holds, so its frame and the mask show from the start, whatever the picture's shape.
class CropArea final : public QWidget
{
    Q_OBJECT
public:
    // Half the side of the square around a corner that grabs it.
    static constexpr int kHandle = 14;
    // The first rectangle, as a share of the largest one of the aspect inside the picture.
    static constexpr qreal kInitialShare = 0.85;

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
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    static QPointF cornerOf(const QRectF &rect, Corner corner);
    std::optional<Corner> cornerAt(QPointF at) const;
    void resetSelection();
    void setSelection(QRectF rect);
    void resizeFrom(Corner corner, QPointF to);
    void updateCursor(QPointF at);

    QImage m_image;
    qreal m_aspect;
    QRectF m_selection;
    enum class Grab { None, Move, Resize } m_grab = Grab::None;
    Corner m_corner = Corner::BottomRight;
    // Move: the last pointer position. Resize: the pointer's offset from the grabbed corner.
    QPointF m_last;
};
