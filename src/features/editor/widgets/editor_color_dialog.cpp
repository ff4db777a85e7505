#include "features/editor/widgets/editor_color_dialog.h"

#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_color_picker/qv_color_picker.h"

#include <QVBoxLayout>

EditorColorDialog::EditorColorDialog(const QColor &defaultColor,
                                     std::function<void(const QColor &)> onChanged,
                                     std::optional<QList<QRgb>> presets, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(boxWidth, boxHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    m_picker = new QvColorPicker(defaultColor, std::move(onChanged), std::move(presets), this);
    // The picker fills the popup's box (it is a little narrower than the picker's own width).
    m_picker->setFixedWidth(boxWidth);
    layout->addWidget(m_picker);
    layout->addStretch(1);
}

QPointF EditorColorDialog::placement(double windowWidth, std::optional<QPointF> position)
{
    return {windowWidth - 340, position ? position->y() + 16 : 16};
}

QCoro::Task<> EditorColorDialog::show(QWidget *context, QColor defaultColor,
                                      std::function<void(const QColor &)> onChanged,
                                      std::optional<QList<QRgb>> presets,
                                      std::optional<QPointF> position)
{
    if (!context || PopupUtils::isOpen())
        co_return;
    auto *dialog = new EditorColorDialog(defaultColor, std::move(onChanged), std::move(presets));
    co_await PopupUtils::show(context, placement(context->window()->width(), position), dialog);
}
