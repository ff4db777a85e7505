#pragma once

#include <QWidget>
#include <functional>

// A pill-shaped text button of the main window's header.
class MainPillButton final : public QWidget
{
    Q_OBJECT
public:
    MainPillButton(const QString &text, std::function<void()> onTap, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont textFont() const;
    QString m_text;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
