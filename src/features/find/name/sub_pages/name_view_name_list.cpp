#include "features/find/name/sub_pages/name_view_name_list.h"

#include "core/extensions/num_unit_extension.h"
#include "core/utils/clipboard_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QtMath>

namespace {
constexpr int kGap = 8;
}

NameViewNameList::NameViewNameList(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(kGap, kGap, kGap, kGap);
    m_grid->setSpacing(kGap);
    m_grid->setAlignment(Qt::AlignTop);
    for (int column = 0; column < kColumns; ++column)
        m_grid->setColumnStretch(column, 1);
    // The pressed colour is a plain colour, so it is set again when the palette changes.
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] {
        for (QvContainer *cell : std::as_const(m_cells))
            cell->setPressedColor(QvThemeUtils::getColors(this).pressedEE);
    });
    QvThemeSettings::watchTextScale(this, [this] {
        for (QvContainer *cell : std::as_const(m_cells))
            cell->setFixedHeight(rowHeight() - kGap);
    });
}

int NameViewNameList::rowHeight() const
{
    // 50 at the standard text scale; a larger scale grows the rows so a name that wraps shows
    // both its lines whole.
    QFont font = this->font();
    QvPaint::setPixelSizeF(font,
                           NumUnitExtension::autoSize(kFontSize) * QvThemeSettings::textScale());
    const int twoLines = qCeil(2 * QFontMetricsF(font).height());
    return qMax(kRowHeight, twoLines + kGap);
}

void NameViewNameList::copyName(const QString &name)
{
    ClipboardUtils::copy(name);
    ToastUtils::show(name + QStringLiteral(" 已复制"));
}

QvContainer *NameViewNameList::cell(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells.at(index) : nullptr;
}

void NameViewNameList::setNames(const QStringList &names)
{
    m_names = names;
    while (m_cells.size() < names.size()) {
        const int index = static_cast<int>(m_cells.size());
        auto *text = new QvText;
        text->setFontSize(NumUnitExtension::autoSize(kFontSize));
        text->setColorRole(&QvBaseTheme::text33);
        text->setTextAlign(Qt::AlignCenter);
        // The longest names (a six-character given name, the dot and a six-character surname)
        // wrap onto a second line rather than lose characters.
        text->setMaxLines(2);
        auto *tile = new QvContainer(text);
        tile->setColorRole(&QvBaseTheme::blockF4);
        tile->setPressedColor(QvThemeUtils::getColors(this).pressedEE);
        tile->setRadius(4);
        tile->setAlignment(Qt::AlignCenter);
        tile->setFixedHeight(rowHeight() - kGap);
        tile->setOnTap([this, index] {
            if (index < m_names.size())
                copyName(m_names.at(index));
        });
        m_grid->addWidget(tile, index / kColumns, index % kColumns);
        m_cells.append(tile);
        m_texts.append(text);
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        const bool shown = i < names.size();
        m_cells.at(i)->setVisible(shown);
        if (shown)
            m_texts.at(i)->setText(names.at(i));
    }
}
