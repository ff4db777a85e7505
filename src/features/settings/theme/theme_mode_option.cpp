#include "features/settings/theme/theme_mode_option.h"

#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>

ThemeModeOption::ThemeModeOption(const QString &label, std::function<void()> onTap, QWidget *parent)
    : QvTitleBarTapTarget(std::move(onTap), parent)
    , m_label(label)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 8, 4);
    row->setSpacing(2);
    m_box = new QvItemCheckBox(false);
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_box, 0, Qt::AlignVCenter);
    auto *text = new QvText(label);
    text->setFontSize(14);
    text->setColorRole(&QvBaseTheme::text33);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool ThemeModeOption::isChecked() const
{
    return m_box->isChecked();
}

void ThemeModeOption::setChecked(bool checked)
{
    m_box->setChecked(checked);
}
