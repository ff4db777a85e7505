#pragma once

#include <QWidget>

// The agreement tick of the sign-in dialog: a 14 circle, the accent colour with a white check
// when ticked, else a grey ring. The caller toggles it.
class LoginCheckBox final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginCheckBox(QWidget *parent = nullptr);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    QSize sizeHint() const override { return QSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_checked = false;
};
