#pragma once

#include <QColor>
#include <QWidget>

// The footer clock of a reader page: the shared time at size 12 in its colour at 60 % opacity,
// 3 clear to its right. Counts itself on screen while it is visible.
class ReaderClock final : public QWidget
{
    Q_OBJECT
public:
    explicit ReaderClock(QColor color, QWidget *parent = nullptr);
    ~ReaderClock() override;

    void setColor(QColor color);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setCounted(bool counted);

    QColor m_color;
    bool m_counted = false;
};
