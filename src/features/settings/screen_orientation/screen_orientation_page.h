#pragma once

#include "features/settings/setting_choice_page.h"

// "屏幕方向": which orientations a phone or tablet may turn to. The desktop records the choice
// and turns nothing.
class ScreenOrientationPage final : public SettingChoicePage
{
    Q_OBJECT
public:
    explicit ScreenOrientationPage(QWidget *parent = nullptr);

    // Pushes the page.
    static void start();

protected:
    void choose(const QString &value) override;
};
