#pragma once

#include "widgets/qv_theme/qv_base_theme.h"
#include "widgets/qv_title_bar/qv_title_bar_tap_target.h"

#include <functional>

// One palette of the colour grid: a swatch in the palette's title-bar colour over its name.
class ThemeColorItem final : public QvTitleBarTapTarget
{
    Q_OBJECT
public:
    static constexpr int kSwatchHeight = 34;

    ThemeColorItem(const QvBaseTheme &palette, std::function<void()> onTap,
                   QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QColor swatch() const { return m_swatch; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QColor m_swatch;
};
