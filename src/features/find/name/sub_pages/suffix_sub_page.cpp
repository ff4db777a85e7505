#include "features/find/name/sub_pages/suffix_sub_page.h"

#include "core/document/qv_text_editing_controller.h"
#include "features/find/name/sub_pages/name_view_radio_group.h"
#include "features/find/name/sub_pages/name_view_text_field.h"

SuffixSubPage::SuffixSubPage(QWidget *parent)
    : BaseSubPage(parent)
    , m_suffix(new QvTextEditingController({}, this))
{}

void SuffixSubPage::start(NameViewRadioGroup *typeGroup)
{
    m_typeGroup = typeGroup;
    m_field = new NameViewTextField(QStringLiteral("后缀"), m_suffix);
    QList<QWidget *> options;
    if (typeGroup)
        options.append(typeGroup);
    options.append(m_field);
    setOptions(options);
    makeNames();
}

QString SuffixSubPage::suffixText() const
{
    return m_suffix->text();
}
