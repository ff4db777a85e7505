#pragma once

#include <QWidget>
#include <functional>

class QPainter;
struct QvBaseTheme;

// What the rows of the main window's left rail share: the action runs when a left press is
// released over the row, and a selected row is painted the same way.
class MainRailRow : public QWidget
{
    Q_OBJECT
protected:
    explicit MainRailRow(std::function<void()> onTap, QWidget *parent = nullptr);

    // Fills the selected highlight (the theme colour at 16 %, inset 8 at the sides and
    // `verticalInset` at top and bottom) and sets the label's font and pen.
    void paintSelection(QPainter &painter, const QvBaseTheme &colors, bool selected,
                        int verticalInset, const QFont &font) const;
    // The label's font: `pixelSize` at the application's text scale, bold when selected.
    QFont labelFontOf(qreal pixelSize, bool selected) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
