#pragma once

#include <QWidget>

#include <functional>

class QvText;

// A small circle followed by its label, one tap target; the selected one shows a dot in the
// theme colour.
class SettingRadio final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCircle = 14;

    SettingRadio(const QString &label, bool selected, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    QString label() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QvText *m_label;
    bool m_selected;
    bool m_pressed = false;
    std::function<void()> m_onTap;
};
