#pragma once

#include "widgets/qv_page.h"

#include <optional>

// The groups of the phone settings page.
enum class EditorSettingType { compose, action, other };

// The phone-layout page "更多设置": three cards of settings; the card of the given group has
// its title highlighted.
class EditorSettingPage final : public QvPage
{
    Q_OBJECT
public:
    explicit EditorSettingPage(std::optional<EditorSettingType> type, QWidget *parent = nullptr);

    static void start(std::optional<EditorSettingType> type);
    // "EditorSettingType." and the group's name.
    static QString typeText(EditorSettingType type);

    std::optional<EditorSettingType> type() const { return m_type; }

private:
    std::optional<EditorSettingType> m_type;
};
