#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

// A small switch. It shows the value it is given; a click calls the change callback with the
// opposite value, and the owner sets the new value (as with every stateless control).
class QvSwitch : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kLightOffTrack = 0x61000000;

    explicit QvSwitch(bool value = false, std::function<void(bool)> onChanged = {},
                      QWidget *parent = nullptr);

    void setValue(bool value);
    bool value() const { return m_value; }
    void setOnChanged(std::function<void(bool)> onChanged) { m_onChanged = std::move(onChanged); }
    QColor trackColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
};
