#pragma once

#include "widgets/qv_title_bar/qv_title_bar_tap_target.h"

#include <functional>

class QvSvg;

// An icon button of a title bar: a 32 box with padding 7, the icon tinted `text00` on a light
// background, else `titleBarText`; the action runs when the pointer is released over it; hovering
// shows the tooltip text.
class QvTitleBarIconMenu final : public QvTitleBarTapTarget
{
    Q_OBJECT
public:
    QvTitleBarIconMenu(const QString &tooltip, const QString &iconPath, std::function<void()> onTap,
                       bool lightBackground = false, QWidget *parent = nullptr);

    QvSvg *icon() const { return m_icon; }
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QvSvg *m_icon;
    bool m_light;
};

// A text button of a title bar: the text (14) in a 46-high box with padding 4 left and 10
// right; the action runs when the pointer is released over it.
class QvTitleBarTextMenu final : public QvTitleBarTapTarget
{
    Q_OBJECT
public:
    QvTitleBarTextMenu(const QString &text, std::function<void()> onTap,
                       bool lightBackground = false, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;
    QString m_text;
    bool m_light;
};
