#pragma once

#include "features/settings/setting_choice_page.h"

// "深色模式": follow the system, always light or always dark; the application's theme follows
// the stored mode at once.
class DarkModePage final : public SettingChoicePage
{
    Q_OBJECT
public:
    explicit DarkModePage(QWidget *parent = nullptr);

    // Pushes the page.
    static void start();

protected:
    void choose(const QString &value) override;
};
