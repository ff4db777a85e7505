#include "widgets/qv_popup/qv_list_popup.h"

#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_image.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QvText *rowTitle(const QvPopupItem &item)
{
    auto *title = new QvText(item.title);
    title->setFontSize(13.5);
    title->setMaxLines(1);
    title->setElide(true);
    if (!item.enabled)
        title->setColor(QColor::fromRgba(0xFF999999));
    else if (item.danger)
        title->setColor(QColor::fromRgba(0xFFF55B5C));
    else
        title->setColorRole(&QvBaseTheme::text00);
    return title;
}

constexpr int kIconSize = 16;
constexpr int kIconGap = 12;
} // namespace

qreal QvListPopup::popupWidth()
{
    // 130 x (the scaled size of 13.5 / 13.5): the text scale, applied to the width.
    return 130 * QvThemeSettings::textScale();
}

QvListPopup::QvListPopup(const QList<QvPopupItem> &items, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Labels line up: where any row has an icon, a row without one keeps the icon's room.
    const bool anyIcon = std::any_of(items.begin(), items.end(),
                                     [](const QvPopupItem &item) { return !item.icon.isEmpty(); });
    for (const QvPopupItem &item : items) {
        auto *content = new QWidget;
        content->setAttribute(Qt::WA_TranslucentBackground);
        auto *line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        if (!item.icon.isEmpty()) {
            QWidget *icon;
            if (item.icon.endsWith(QLatin1String(".svg"))) {
                auto *svg = new QvSvg(item.icon);
                svg->setColorRole(&QvBaseTheme::text33);
                svg->setSvgSize(16, 16);
                icon = svg;
            } else {
                auto *image = new QvImage(item.icon);
                image->setColorRole(&QvBaseTheme::text33);
                image->setImageSize(16, 16);
                icon = image;
            }
            icon->setFixedSize(kIconSize, kIconSize);
            line->addWidget(icon);
            line->addSpacing(kIconGap);
        } else if (anyIcon) {
            line->addSpacing(kIconSize + kIconGap);
        }
        line->addWidget(rowTitle(item), 1, Qt::AlignVCenter);
        auto *row = new QvContainer(content);
        row->setBoxHeight(32);
        row->setPadding(QMarginsF(15, 0, 15, 0));
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (item.enabled) {
            row->setHoverColor(QColor::fromRgba(0x10000000));
            const std::function<void()> onTap = item.onTap;
            row->setOnTap([onTap] {
                PopupUtils::dismiss();
                if (onTap)
                    onTap();
            });
        }
        // The row's content fills the width so the title can be cut with an ellipsis.
        row->setAlignment(Qt::AlignVCenter);
        column->addWidget(row);
        m_rows.append(row);
        if (item.dividerAfter) {
            auto *divider = new QvDivider(std::nullopt, 0.5, std::nullopt, QMarginsF(15, 2, 15, 2));
            divider->setColorRole(&QvBaseTheme::borderE0);
            column->addWidget(divider);
        }
    }
    setFixedWidth(qRound(popupWidth()));
}

QSize QvListPopup::sizeHint() const
{
    return QSize(qRound(popupWidth()), QWidget::sizeHint().height());
}
