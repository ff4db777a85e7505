#pragma once

#include <QWidget>

// The round check mark of a row: a 17 circle, filled with `theme` and a white check when
// checked, else a 1-wide `borderE0` ring; 5 of padding at its right. It takes no taps (the row
// does).
class QvItemCheckBox final : public QWidget
{
    Q_OBJECT
public:
    explicit QvItemCheckBox(bool checked, QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    QSize sizeHint() const override { return QSize(17 + 5, 17); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_checked;
};
