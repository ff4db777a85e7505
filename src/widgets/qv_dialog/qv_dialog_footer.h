#pragma once

#include "widgets/qv_theme/qv_base_theme.h"

#include <QWidget>
#include <functional>

// Which bottom corners a footer button rounds.
enum class QvFooterCorners { BottomLeft = 1, BottomRight = 2, Both = 3 };

// A footer button of the standard dialogs: its text centred (weight 500), the pressed background
// `hoverF4` clipped to the corners it rounds; a click runs the action.
class QvDialogFooterButton final : public QWidget
{
    Q_OBJECT
public:
    QvDialogFooterButton(const QString &text, QColor QvBaseTheme::*colour, QvFooterCorners rounded,
                         std::function<void()> onTap, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QColor textColor() const;
    QFont textFont() const;
    bool isPressed() const { return m_pressed; }
    void setColorRole(QColor QvBaseTheme::*colour)
    {
        m_colour = colour;
        update();
    }

    QSize sizeHint() const override { return QSize(100, 48); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    QColor QvBaseTheme::*m_colour;
    QvFooterCorners m_rounded;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// The 48-high footer row of the standard dialogs: a top border of the given width in `dividerF4`,
// then one button, or two of equal width with a 1-wide divider between them.
class QvDialogFooter final : public QWidget
{
    Q_OBJECT
public:
    QvDialogFooter(QList<QvDialogFooterButton *> buttons, qreal borderWidth,
                   QWidget *parent = nullptr);

    QList<QvDialogFooterButton *> buttons() const { return m_buttons; }

    QSize sizeHint() const override { return QSize(200, 48); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QvDialogFooterButton *> m_buttons;
    qreal m_border;
};
