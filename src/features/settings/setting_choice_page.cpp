#include "features/settings/setting_choice_page.h"

#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

#include <QVBoxLayout>

namespace {
QvPageOptions choicePageOptions(const QString &title)
{
    QvTitleBarOptions bar;
    bar.title = title;
    bar.showBack = true;
    QvPageOptions options;
    options.topBar = new QvTitleBar(bar);
    return options;
}
} // namespace

SettingChoicePage::SettingChoicePage(const QString &title, const QList<Choice> &choices,
                                     QWidget *parent)
    : QvPage(new QWidget, choicePageOptions(title), parent)
    , m_choices(choices)
{
    QList<QWidget *> rows;
    for (const Choice &choice : choices) {
        auto *check = new QvItemCheckBox(false);
        const QString value = choice.value;
        auto *row = new QvItem(
            {.name = choice.label, .trailing = check, .largeName = true, .onTap = [this, value] {
                 choose(value);
             }});
        m_rows.append(row);
        m_checks.append(check);
        rows.append(row);
    }
    auto *card = new QvCard(QStringLiteral("模式选择"), rows);
    card->card()->setRadius(10);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(15, 10, 15, 15);
    column->addWidget(card);
    column->addStretch(1);
}

void SettingChoicePage::showCurrent(const QString &value)
{
    for (int i = 0; i < m_choices.size(); ++i)
        m_checks[i]->setChecked(m_choices[i].value == value);
}

QStringList SettingChoicePage::labels() const
{
    QStringList texts;
    for (const Choice &choice : m_choices)
        texts << choice.label;
    return texts;
}

QStringList SettingChoicePage::checkedLabels() const
{
    QStringList texts;
    for (int i = 0; i < m_choices.size(); ++i) {
        if (m_checks[i]->isChecked())
            texts << m_choices[i].label;
    }
    return texts;
}

QvItem *SettingChoicePage::row(const QString &label) const
{
    for (int i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i].label == label)
            return m_rows[i];
    }
    return nullptr;
}
