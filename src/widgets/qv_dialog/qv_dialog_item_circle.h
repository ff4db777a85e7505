#pragma once

#include <QWidget>
#include <functional>

class QvText;

// The round icon item of sheets' icon grids: a round tile with the icon, the label below it (in
// the danger colour when flagged); a tap anywhere on it runs the action.
class QvDialogItemCircle final : public QWidget
{
    Q_OBJECT
public:
    QvDialogItemCircle(const QString &label, const QString &iconPath, bool isDanger,
                       std::function<void()> onTap, QWidget *parent = nullptr);

    QvText *labelText() const { return m_label; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QvText *m_label;
    std::function<void()> m_onTap;
};
