#pragma once

#include "widgets/qv_title_bar/qv_title_bar_tap_target.h"

#include <functional>

class QvItemCheckBox;

// One theme-mode choice: a check box that takes no input of its own, then the label; a tap
// anywhere on it chooses the mode.
class ThemeModeOption final : public QvTitleBarTapTarget
{
    Q_OBJECT
public:
    ThemeModeOption(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isChecked() const;
    void setChecked(bool checked);

private:
    QString m_label;
    QvItemCheckBox *m_box;
};
