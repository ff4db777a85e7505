#pragma once

#include "widgets/qv_theme/qv_base_theme.h"
#include "widgets/qv_title_bar/qv_title_bar_tap_target.h"

#include <QColor>
#include <functional>

class QvSvg;

// One window button: 30 x 30, corner radius 1, its icon tinted with the bar's colour inside
// the given padding; the hover background shows while the pointer is over it.
class QvWindowButton final : public QvTitleBarTapTarget
{
    Q_OBJECT
public:
    QvWindowButton(const QString &iconPath, qreal padding, std::function<QColor()> hoverColor,
                   const QColor &iconColor, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QColor hoverColor() const { return m_hoverColor(); }
    QvSvg *icon() const { return m_icon; }

    QSize sizeHint() const override { return QSize(30, 30); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QvSvg *m_icon;
    std::function<QColor()> m_hoverColor;
    bool m_hovered = false;
};

// Minimise, maximise or restore, and close for the application's window, through the window
// controller. Close is a request: with close prevention on it takes the application's close path.
class QvWindowsControlBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kHover = 0x44CCCCCC;

    explicit QvWindowsControlBar(const QColor &iconColor, QWidget *parent = nullptr);
    // Icons tinted with a palette field at paint time, so they follow light and dark.
    explicit QvWindowsControlBar(QColor QvBaseTheme::*iconRole, QWidget *parent = nullptr);

    QvWindowButton *minimizeButton() const { return m_min; }
    QvWindowButton *maximizeButton() const { return m_max; }
    QvWindowButton *closeButton() const { return m_close; }

private:
    QvWindowButton *m_min;
    QvWindowButton *m_max;
    QvWindowButton *m_close;
};
