#pragma once

#include "features/find/name/sub_pages/base_sub_page.h"

class NameViewRadioGroup;
class NameViewTextField;
class PersonalNameLogic;

// The "人物" page: type, sex (not for roles) and the type's two fields, in the type's order.
// A change of type rebuilds the options.
class PersonalSubPage final : public BaseSubPage
{
    Q_OBJECT
public:
    explicit PersonalSubPage(QWidget *parent = nullptr);

    PersonalNameLogic *logic() const { return m_logic; }
    NameViewRadioGroup *typeGroup() const { return m_typeGroup; }
    NameViewRadioGroup *sexGroup() const { return m_sexGroup; }
    NameViewTextField *prefixField() const { return m_prefixField; }
    NameViewTextField *suffixField() const { return m_suffixField; }

protected:
    QStringList generate() override;

private:
    void buildOptions();

    PersonalNameLogic *m_logic;
    NameViewRadioGroup *m_typeGroup = nullptr;
    NameViewRadioGroup *m_sexGroup = nullptr;
    NameViewTextField *m_prefixField = nullptr;
    NameViewTextField *m_suffixField = nullptr;
};
