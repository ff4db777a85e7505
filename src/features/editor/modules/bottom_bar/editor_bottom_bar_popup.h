#pragma once

#include <QWidget>

// The bottom bar's popup: the three count switches and "居中显示". A click changes the
// setting and leaves the popup open.
class EditorBottomBarPopup final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 140;
    static constexpr int kAbove = 142;

    explicit EditorBottomBarPopup(QWidget *parent = nullptr);

    // Opens it as the floating popup 142 above position (window coordinates of context).
    static void show(QWidget *context, QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
};
