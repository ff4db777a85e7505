#include "features/find/name/sub_pages/base_sub_page.h"

#include "features/find/name/sub_pages/name_view_name_list.h"
#include "widgets/qv_container.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kInset = 16;
constexpr int kOptionSpacing = 18;
constexpr qreal kButtonHeight = 36;
} // namespace

BaseSubPage::BaseSubPage(QWidget *parent)
    : QWidget(parent)
    , m_options(new QVBoxLayout)
    , m_nameList(new NameViewNameList)
    , m_button(buildButton([this] { makeNames(); }))
{
    auto *left = new QvContainer;
    left->setColorRole(&QvBaseTheme::cardFF);
    auto *leftBody = new QWidget;
    auto *column = new QVBoxLayout(leftBody);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(0);
    m_options->setContentsMargins(0, 0, 0, 0);
    m_options->setSpacing(kOptionSpacing);
    column->addLayout(m_options);
    column->addStretch(1);
    column->addWidget(m_button);
    left->setChild(leftBody);

    auto *right = new QvContainer(m_nameList);
    right->setColorRole(&QvBaseTheme::cardFF);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(left, 5);
    row->addWidget(right, 6);
}

QvContainer *BaseSubPage::buildButton(std::function<void()> onTap)
{
    auto *label = new QvText(QStringLiteral("生成"));
    label->setFontSize(14);
    label->setColorRole(&QvBaseTheme::textFF);
    auto *button = new QvContainer(label);
    button->setColorRole(&QvBaseTheme::theme);
    button->setBoxHeight(kButtonHeight);
    // A radius larger than half the height draws a pill.
    button->setRadius(50);
    button->setAlignment(Qt::AlignCenter);
    button->setOnTap(std::move(onTap));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QStringList BaseSubPage::makeNames()
{
    m_names = generate();
    m_nameList->setNames(m_names);
    return m_names;
}

void BaseSubPage::setOptions(const QList<QWidget *> &options)
{
    for (QWidget *old : std::as_const(m_optionWidgets)) {
        old->hide();
        m_options->removeWidget(old);
        old->deleteLater();
    }
    m_optionWidgets = options;
    for (QWidget *option : options)
        m_options->addWidget(option);
}
