#include "features/find/name/sub_pages/personal_sub_page.h"

#include "features/find/name/sub_pages/name_view_radio_group.h"
#include "features/find/name/sub_pages/name_view_text_field.h"
#include "features/find/name/sub_pages/personal_name_logic.h"

PersonalSubPage::PersonalSubPage(QWidget *parent)
    : BaseSubPage(parent)
    , m_logic(new PersonalNameLogic(this))
{
    buildOptions();
    m_logic->type.watch(this, [this] { buildOptions(); });
    makeNames();
}

QStringList PersonalSubPage::generate()
{
    return m_logic->makeNames();
}

void PersonalSubPage::buildOptions()
{
    QList<QWidget *> options;
    m_typeGroup = NameViewRadioGroup::of<PersonalType>(QStringLiteral("类型"), m_logic->type.get(),
                                                       [this](PersonalType type) {
                                                           m_logic->type.set(type);
                                                           makeNames();
                                                       });
    options.append(m_typeGroup);
    m_sexGroup = nullptr;
    if (m_logic->showsSex()) {
        m_sexGroup = NameViewRadioGroup::of<Sex>(QStringLiteral("性别"), m_logic->sex.get(),
                                                 [this](Sex sex) {
                                                     m_logic->sex.set(sex);
                                                     makeNames();
                                                 });
        options.append(m_sexGroup);
    }
    m_prefixField = new NameViewTextField(m_logic->getPrefixLabel(), m_logic->getPrefixTextCtrl());
    m_suffixField = new NameViewTextField(m_logic->getSuffixLabel(), m_logic->getSuffixTextCtrl());
    if (m_logic->suffixFieldFirst())
        options << m_suffixField << m_prefixField;
    else
        options << m_prefixField << m_suffixField;
    setOptions(options);
}
