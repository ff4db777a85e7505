#pragma once

#include <QWidget>

// A 1-px line of the editor window in the editor border colour, across or down.
class EditorBorderLine final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorBorderLine(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
