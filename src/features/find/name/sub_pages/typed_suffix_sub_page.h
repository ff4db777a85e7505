#pragma once

#include "features/find/name/sub_pages/name_view_radio_group.h"
#include "features/find/name/sub_pages/suffix_sub_page.h"

// A suffix page whose names also depend on a type: the "类型" chips above the "后缀" field; a
// change of type generates at once.
template <typename T> class TypedSuffixSubPage : public SuffixSubPage
{
public:
    using Generate = QStringList (*)(T type, const QString &suffix);

    TypedSuffixSubPage(T initial, Generate generate, int trailingSlots, QWidget *parent)
        : SuffixSubPage(parent)
        , m_type(initial)
        , m_generate(generate)
    {
        start(NameViewRadioGroup::of<T>(
            QStringLiteral("类型"), m_type,
            [this](T type) {
                m_type = type;
                makeNames();
            },
            trailingSlots));
    }

    T type() const { return m_type; }

protected:
    QStringList generate() override { return m_generate(m_type, suffixText()); }

private:
    T m_type;
    Generate m_generate;
};
