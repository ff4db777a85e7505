#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

// The tab strip of the name window: labels from the start of the row on the card colour, the
// selected one underlined by a 2-pixel line in the theme colour. Changes only on a click.
class NameTabBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 35;

    NameTabBar(QStringList labels, std::function<void(int)> onTap, QWidget *parent = nullptr);

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QRect tabRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont labelFont() const;
    int tabAt(QPoint position) const;

    QStringList m_labels;
    std::function<void(int)> m_onTap;
    int m_current = 0;
    int m_pressed = -1;
};
