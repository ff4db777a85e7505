#include "widgets/qv_color_picker/qv_color_picker.h"

#include "core/document/qv_text_editing_controller.h"
#include "core/utils/color_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/qv_color_picker/qv_color_area.h"
#include "widgets/qv_container.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
bool isHex(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}
} // namespace

const QList<QRgb> &QvColorPicker::standardSwatches()
{
    static const QList<QRgb> swatches{0xFF000000, 0xFFDA2C06, 0xFFC97003,
                                      0xFF077E0C, 0xFF1073D3, 0xFFC71585};
    return swatches;
}

QvInputFormatter QvColorPicker::hexFormatter()
{
    return [](const QvTextEditingValue &oldValue, const QvTextEditingValue &newValue) {
        if (!isHex(newValue.text))
            return oldValue;
        QvTextEditingValue out = newValue;
        out.text = newValue.text.toUpper();
        return out;
    };
}

QvColorPicker::QvColorPicker(const QColor &defaultColor,
                             std::function<void(const QColor &)> onChanged,
                             std::optional<QList<QRgb>> presets, QWidget *parent)
    : QWidget(parent)
    , m_current(HsvColor::fromColor(defaultColor))
    , m_onChanged(std::move(onChanged))
{
    const QvBaseTheme colors = QvThemeUtils::getColors(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(3);

    m_area = new QvColorArea(QvColorArea::Kind::saturationValue, this);
    m_area->setFixedHeight(160);
    m_hue = new QvColorArea(QvColorArea::Kind::hue, this);
    m_hue->setFixedHeight(30);
    for (QvColorArea *area : {m_area, m_hue}) {
        area->setColor(m_current);
        area->setOnChanged([this](const HsvColor &color) { choose(color); });
        column->addWidget(area);
    }

    auto *swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(10);
    for (const QRgb swatch : presets.value_or(standardSwatches())) {
        auto *box = new QvContainer(nullptr, this);
        box->setFixedSize(24, 24);
        box->setColor(QColor::fromRgba(swatch));
        box->setRadius(5);
        box->setBorder({colors.borderCC, 0.5});
        box->setOnTap([this, swatch] {
            choose(HsvColor::fromColor(QColor::fromRgba(swatch), m_current.hue));
        });
        m_swatches << box;
        swatchRow->addWidget(box);
    }
    swatchRow->addStretch(1);
    column->addLayout(swatchRow);

    auto *hexRow = new QHBoxLayout;
    hexRow->setContentsMargins(0, 12, 0, 6);
    auto *hexBox = new QvContainer(nullptr, this);
    hexBox->setFixedSize(180, 30);
    hexBox->setRadius(5);
    hexBox->setBorder({colors.borderCC, 1});
    auto *inner = new QHBoxLayout(hexBox);
    inner->setContentsMargins(10, 0, 4, 0);
    inner->setSpacing(0);
    auto *prefix = new QvText(QStringLiteral("# "), hexBox);
    prefix->setFontSize(12.5);
    prefix->setColorRole(&QvBaseTheme::text66);
    inner->addWidget(prefix);
    m_textController = new QvTextEditingController(ColorUtils::colorToHex(defaultColor), this);
    m_field = new QvTextField(m_textController, hexBox);
    m_field->setMaxLines(1);
    m_field->setMaxLength(6);
    m_field->setInputFormatters({hexFormatter()});
    m_field->setHintText(QStringLiteral("请输入颜色值"));
    m_field->setTextStyle(
        {12.5 / QvTextField::platformSizeFactor, std::nullopt, colors.text66, std::nullopt});
    m_field->setHintStyle(
        {12.5 / QvTextField::platformSizeFactor, std::nullopt, colors.textAA, std::nullopt});
    connect(m_field, &QvTextField::submitted, this, [this] { onApply(); });
    inner->addWidget(m_field, 1);
    hexRow->addWidget(hexBox);
    hexRow->addStretch(1);

    auto *apply = new QvText(QStringLiteral("应用"), this);
    apply->setFontSize(11);
    apply->setColorRole(&QvBaseTheme::text66);
    apply->setTextAlign(Qt::AlignCenter);
    apply->setBoxWidth(46);
    apply->setBoxHeight(30);
    apply->setBoxRadius(3);
    apply->setBoxBorder({colors.borderCC, 1});
    apply->setOnTap([this] { onApply(); });
    m_apply = apply;
    hexRow->addWidget(apply);
    column->addLayout(hexRow);
    setFixedWidth(pickerWidth);
}

void QvColorPicker::choose(const HsvColor &color)
{
    m_current = color;
    m_area->setColor(color);
    m_hue->setColor(color);
    const QColor chosen = color.toColor();
    m_textController->setText(ColorUtils::colorToHex(chosen));
    if (m_onChanged)
        m_onChanged(chosen);
}

void QvColorPicker::onApply()
{
    const QString text = m_textController->text().trimmed();
    if (text.size() != 6) {
        ToastUtils::show(QStringLiteral("颜色格式错误，请输入六位16进制颜色值，如：#00FF00"));
        return;
    }
    choose(HsvColor::fromColor(ColorUtils::hexToColor(text), m_current.hue));
}
