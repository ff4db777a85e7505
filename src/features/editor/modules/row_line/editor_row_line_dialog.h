#pragma once

#include "features/editor/widgets/editor_base_dialog.h"
#include "widgets/qv_item/qv_item_slider.h"

#include <QPointer>

class QVBoxLayout;

// The ruled-line panel "行间线": the switch "显示" and, while the lines are shown, centring,
// dashes, the line width and the opacity. Every control stores its setting at once; the rows
// are rebuilt when "editorRowLineShow" changes. The desktop window shows it in its right panel,
// the phone layout as a sheet.
class EditorRowLineDialog final : public EditorBaseDialog
{
    Q_OBJECT
public:
    explicit EditorRowLineDialog(QWidget *parent = nullptr);

    QString getTitle() const override { return QStringLiteral("行间线"); }

    // The label of the width slider (the plain integer) and of the opacity slider ("30%").
    static QString widthLabel(double value);
    static QString opacityLabel(double value);
    // What a width slider position stores: the value with its fraction cut off.
    static int storedWidth(double value);

    QvItemSlider *widthSlider() const { return m_width; }
    QvItemSlider *opacitySlider() const { return m_opacity; }

protected:
    QWidget *buildWidgets() override;

private:
    void rebuildRows();

    QPointer<QVBoxLayout> m_rows;
    QPointer<QvItemSlider> m_width;
    QPointer<QvItemSlider> m_opacity;
};
