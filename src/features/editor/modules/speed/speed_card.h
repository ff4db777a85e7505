#pragma once

#include <QWidget>

class QvText;

// One figure of the desktop speed panel: the label over a right-aligned line of the value and
// its unit, on the strongest text colour at 4 % opacity.
class SpeedCard final : public QWidget
{
    Q_OBJECT
public:
    explicit SpeedCard(const QString &label, QWidget *parent = nullptr);

    void setValue(const QString &value, const QString &unit);
    QvText *labelText() const { return m_label; }
    QvText *valueText() const { return m_value; }
    QvText *unitText() const { return m_unit; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QvText *m_label;
    QvText *m_value;
    QvText *m_unit;
};
