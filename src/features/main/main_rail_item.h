#pragma once

#include "features/main/main_rail_row.h"

#include <functional>

class QvSvg;

// One item of the main window's left rail: two stacked pictures, then the label; selected, the
// theme colour at 16 % behind it and the label bold in the theme colour.
class MainRailItem final : public MainRailRow
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    MainRailItem(const QString &label, const QString &icon1, const QString &icon2,
                 std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QFont labelFont() const;
    QSize sizeHint() const override { return QSize(120, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QvSvg *m_icon1;
    QvSvg *m_icon2;
    bool m_selected = false;
};
