#pragma once

#include "core/utils/observable.h"
#include "features/find/name/name_types.h"

#include <QObject>
#include <QStringList>
#include <array>

class QvTextEditingController;

// The state of the personal-names page: type, sex, names, and a prefix and a suffix text for
// each type, so that every type keeps its own two texts while the page lives.
class PersonalNameLogic final : public QObject
{
    Q_OBJECT
public:
    explicit PersonalNameLogic(QObject *parent = nullptr);

    Observable<QStringList> names;
    Observable<PersonalType> type{PersonalType::chinese};
    Observable<Sex> sex{Sex::noLimit};

    QString getPrefixLabel() const;
    QString getSuffixLabel() const;
    QvTextEditingController *getPrefixTextCtrl() const;
    QvTextEditingController *getSuffixTextCtrl() const;
    // Western names show the surname ("姓氏", the suffix) above the given name.
    bool suffixFieldFirst() const { return type.get() == PersonalType::western; }
    // Roles have no sex.
    bool showsSex() const { return type.get() != PersonalType::role; }

    QStringList makeNames();

private:
    static constexpr int kTypes = 4;
    std::array<QvTextEditingController *, kTypes> m_prefix{};
    std::array<QvTextEditingController *, kTypes> m_suffix{};
};
