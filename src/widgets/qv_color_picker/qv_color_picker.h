#pragma once

#include "widgets/qv_color_picker/hsv_color.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QvColorArea;
class QvTextEditingController;

// The application's colour picker: a saturation and value area over a hue bar, a row of
// swatches, and a field for six hexadecimal digits with "应用". Every change of the area, the
// bar, a swatch or an applied text is reported at once; nothing is stored.
class QvColorPicker final : public QWidget
{
    Q_OBJECT
public:
    QvColorPicker(const QColor &defaultColor, std::function<void(const QColor &)> onChanged,
                  std::optional<QList<QRgb>> presets = std::nullopt, QWidget *parent = nullptr);

    // black, 0xFFDA2C06, 0xFFC97003, 0xFF077E0C, 0xFF1073D3, 0xFFC71585
    static const QList<QRgb> &standardSwatches();
    // Refuses an edit whose text holds anything but 0-9, a-f and A-F; upper-cases the rest.
    static QvInputFormatter hexFormatter();

    HsvColor curHsvColor() const { return m_current; }
    QvTextEditingController *textController() const { return m_textController; }
    QvColorArea *area() const { return m_area; }
    QvColorArea *hueBar() const { return m_hue; }
    QList<QWidget *> swatches() const { return m_swatches; }
    QvTextField *hexField() const { return m_field; }
    QWidget *applyButton() const { return m_apply; }

    // The apply button and Enter in the field: six digits choose the colour, else a toast.
    void onApply();

    static constexpr int pickerWidth = 320;

private:
    void choose(const HsvColor &color);

    HsvColor m_current;
    std::function<void(const QColor &)> m_onChanged;
    QvTextEditingController *m_textController = nullptr;
    QvColorArea *m_area = nullptr;
    QvColorArea *m_hue = nullptr;
    QList<QWidget *> m_swatches;
    QvTextField *m_field = nullptr;
    QWidget *m_apply = nullptr;
};
