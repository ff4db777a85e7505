#include "features/find/name/sub_pages/personal_name_logic.h"

#include "core/document/qv_text_editing_controller.h"
#include "features/find/name/name_utils.h"

PersonalNameLogic::PersonalNameLogic(QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < kTypes; ++i) {
        m_prefix[i] = new QvTextEditingController({}, this);
        m_suffix[i] = new QvTextEditingController({}, this);
    }
}

QString PersonalNameLogic::getPrefixLabel() const
{
    switch (type.get()) {
    case PersonalType::western:
        return QStringLiteral("名字");
    case PersonalType::role:
        return QStringLiteral("前缀");
    case PersonalType::chinese:
    case PersonalType::japanese:
        break;
    }
    return QStringLiteral("姓氏");
}

QString PersonalNameLogic::getSuffixLabel() const
{
    switch (type.get()) {
    case PersonalType::western:
        return QStringLiteral("姓氏");
    case PersonalType::role:
        return QStringLiteral("后缀");
    case PersonalType::chinese:
    case PersonalType::japanese:
        break;
    }
    return QStringLiteral("名字");
}

QvTextEditingController *PersonalNameLogic::getPrefixTextCtrl() const
{
    return m_prefix[static_cast<int>(type.get())];
}

QvTextEditingController *PersonalNameLogic::getSuffixTextCtrl() const
{
    return m_suffix[static_cast<int>(type.get())];
}

QStringList PersonalNameLogic::makeNames()
{
    names.set(NameUtils::generatePersonalNames(type.get(), sex.get(), getPrefixTextCtrl()->text(),
                                               getSuffixTextCtrl()->text()));
    return names.get();
}
