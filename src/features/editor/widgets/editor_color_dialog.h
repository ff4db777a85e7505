#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>

class QvColorPicker;

// The small colour popup of every editor colour choice: the colour picker in a 300 x 280 box,
// shown as the application's single popup. Every colour the picker reports is passed on at
// once, so the editor follows the pointer live; there is no confirm step.
class EditorColorDialog final : public QWidget
{
    Q_OBJECT
public:
    EditorColorDialog(const QColor &defaultColor, std::function<void(const QColor &)> onChanged,
                      std::optional<QList<QRgb>> presets = std::nullopt, QWidget *parent = nullptr);

    QvColorPicker *picker() const { return m_picker; }

    // Shows the popup with its top-left at (window width - 340, position's y + 16), y = 16
    // without a position (window coordinates). Nothing happens while another popup is open.
    static QCoro::Task<> show(QWidget *context, QColor defaultColor,
                              std::function<void(const QColor &)> onChanged,
                              std::optional<QList<QRgb>> presets = std::nullopt,
                              std::optional<QPointF> position = std::nullopt);
    static QPointF placement(double windowWidth, std::optional<QPointF> position);

    static constexpr int boxWidth = 300;
    static constexpr int boxHeight = 280;

private:
    QvColorPicker *m_picker = nullptr;
};
