#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QvSlider;
class QvSvg;
class QvText;

// A slider with its value: the slider taking all free width, the value label (at least 24 wide,
// 11.5, `text33`) and, when a default is given, a reset icon that sets the default (clamped to
// the range). Takes flex 99 in its row.
class QvItemSlider final : public QWidget
{
    Q_OBJECT
public:
    QvItemSlider(double value, std::optional<double> defaultValue, double min, double max,
                 int divisions, std::function<QString(double)> valueLabel,
                 std::function<void(double)> onChanged,
                 std::function<void(double)> onChangeEnd = {}, QWidget *parent = nullptr);

    // The default clamped to the range.
    double getDefValue() const;
    // The label text for value: the value-label function's, else the value's own text form
    // (a whole number shows no decimal point).
    QString labelFor(double value) const;
    void setValue(double value);
    void reset();

    QvSlider *slider() const { return m_slider; }
    QvText *valueLabel() const { return m_label; }
    QvSvg *resetIcon() const { return m_reset; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<double> m_default;
    double m_min;
    double m_max;
    std::function<QString(double)> m_valueLabel;
    std::function<void(double)> m_onChanged;
    std::function<void(double)> m_onChangeEnd;
    QvSlider *m_slider;
    QvText *m_label;
    QvSvg *m_reset = nullptr;
};
