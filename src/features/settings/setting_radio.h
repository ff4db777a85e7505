#pragma once

#include "widgets/qv_title_bar/qv_title_bar_tap_target.h"

#include <functional>

class QvText;

// A small circle followed by its label, one tap target; the selected one shows a dot in the
// theme colour.
class SettingRadio final : public QvTitleBarTapTarget
{
    Q_OBJECT
public:
    static constexpr int kCircle = 14;

    SettingRadio(const QString &label, bool selected, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    QString label() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QvText *m_label;
    bool m_selected;
};
