#pragma once

#include "features/editor/widgets/editor_base_dialog.h"

class QvItemSlider;
class QvSwitch;

// The phone sheet "页面布局设置": the controls of the desktop layout card (a bottom-space move
// only stores the value) and two switches of the phone editor page, the bottom information bar
// and the transparent title bar.
class EditorLayoutDialog final : public EditorBaseDialog
{
    Q_OBJECT
public:
    explicit EditorLayoutDialog(QWidget *parent = nullptr);

    QString getTitle() const override { return QStringLiteral("页面布局设置"); }

    QWidget *titleAlign() const { return m_titleAlign; }
    QvItemSlider *fontSpacing() const { return m_fontSpacing; }
    QvItemSlider *rowSpacing() const { return m_rowSpacing; }
    QvItemSlider *horizontalPadding() const { return m_padding; }
    QvItemSlider *bottomSpace() const { return m_bottom; }
    QvSwitch *bottomInfoBarSwitch() const { return m_infoBar; }
    QvSwitch *transparentTitleBarSwitch() const { return m_titleBar; }

protected:
    QWidget *buildWidgets() override;

private:
    QWidget *m_titleAlign = nullptr;
    QvItemSlider *m_fontSpacing = nullptr;
    QvItemSlider *m_rowSpacing = nullptr;
    QvItemSlider *m_padding = nullptr;
    QvItemSlider *m_bottom = nullptr;
    QvSwitch *m_infoBar = nullptr;
    QvSwitch *m_titleBar = nullptr;
};
