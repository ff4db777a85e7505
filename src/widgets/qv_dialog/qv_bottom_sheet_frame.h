#pragma once

#include <QPointer>
#include <QWidget>

// The box a bottom sheet's content sits in: the card colour of the palette in force with every
// corner rounded 15, optionally under a dark palette of its own, and (unless scroll-controlled)
// at most 9/16 of the window high.
class QvBottomSheetFrame final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kRadius = 15;

    QvBottomSheetFrame(QWidget *content, bool forceDarkTheme, bool isScrollControlled,
                       QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    bool isScrollControlled() const { return m_scrollControlled; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int maxHeight() const;
    QPointer<QWidget> m_content;
    bool m_scrollControlled;
};
