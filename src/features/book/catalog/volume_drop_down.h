#pragma once

#include "features/book/catalog/volume_choice_logic.h"

#include <QPointer>
#include <QWidget>

// The volume drop-down of the chapter dialogs: the chosen volume's name and an arrow, no
// underline; a click (or Enter or Space while it has the focus) lists the choices.
class VolumeDropDown final : public QWidget
{
    Q_OBJECT
public:
    VolumeDropDown(VolumeChoiceLogic *logic, qreal fontSize, QWidget *parent = nullptr);

    void openList();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<VolumeChoiceLogic> m_logic;
    qreal m_fontSize;
};
