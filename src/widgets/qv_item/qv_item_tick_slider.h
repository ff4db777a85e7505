#pragma once

#include <QMarginsF>
#include <QStringList>
#include <QWidget>
#include <functional>

class QvSlider;

// A slider with labelled ticks (the text-scale row): within its padding the slider with a tick
// track (`textAA` ticks), a 6-high gap and the tick labels spanning exactly the track; the
// label at the current index is in `theme`, the others in `text66`. Takes flex 99 in its row.
class QvItemTickSlider final : public QWidget
{
    Q_OBJECT
public:
    QvItemTickSlider(double value, double min, double max, int divisions,
                     std::function<void(double)> onChanged, QStringList tickLabels,
                     QMarginsF padding = {}, QWidget *parent = nullptr);

    // round((value - min) / (max - min) x divisions), kept within 0 and divisions.
    static int currentIndex(double value, double min, double max, int divisions);
    int currentIndex() const;
    // Half the larger of the overlay's (0 in the application's theme) and the thumb's widths.
    static qreal labelSidePadding();
    qreal labelFontSize() const;
    // Where label i is drawn, in this control's coordinates.
    QRectF labelRect(int index) const;
    QColor labelColor(int index) const;

    void setValue(double value);
    QvSlider *slider() const { return m_slider; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont labelFont() const;
    qreal stripHeight() const;

    double m_min;
    double m_max;
    int m_divisions;
    QStringList m_labels;
    QMarginsF m_padding;
    QvSlider *m_slider;
};
