#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The painted marks around sync: a turning arc (running), a check in a filled circle
// (success), a cross in a filled circle (failure), the two-arrow sync icon and the refresh
// arrow. Drawn here because they are ours to draw and small.
class SyncStatusMark final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { running, success, failure, syncIcon, refresh };

    // colour: the stroke or icon colour; invalid means the theme colour. inset: the empty
    // margin around the drawing.
    SyncStatusMark(Kind kind, int size, qreal stroke, qreal inset, QColor colour = {},
                   QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    void setColor(const QColor &colour);
    QColor color() const { return m_colour; }

    static constexpr quint32 successColor = 0xFF34C759;
    static constexpr quint32 failureColor = 0xFFFF3B30;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor strokeColor() const;

    Kind m_kind;
    qreal m_stroke;
    qreal m_inset;
    QColor m_colour;
    qreal m_angle = 0;
    QVariantAnimation *m_turn;
};
