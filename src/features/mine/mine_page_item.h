#pragma once

#include <QWidget>
#include <functional>

class QvSvg;
class QvText;

// A row of the mine page: an icon of two stacked pictures named after the row's word, the
// label, and at the right a chevron or the given trailing control. Only a row with a tap
// action takes taps.
class MinePageItem final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 52;
    static constexpr int kIconSize = 22;

    MinePageItem(const QString &word, const QString &label, std::function<void()> onTap,
                 QWidget *trailing = nullptr, QWidget *parent = nullptr);

    // "assets/icons/ic_mine_item_<word>_<index>.png"
    static QString iconPath(const QString &word, int index);

    QString label() const;
    QvSvg *lowerIcon() const { return m_icon1; }
    QvSvg *upperIcon() const { return m_icon2; }
    QWidget *trailing() const { return m_trailing; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QvSvg *m_icon1;
    QvSvg *m_icon2;
    QvText *m_label;
    QWidget *m_trailing;
    bool m_pressed = false;
};
