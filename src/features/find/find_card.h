#pragma once

#include "widgets/qv_container.h"

class QvImage;
class QvText;

// One tool on the tools page: the title at the top left, the subtitle at the bottom left and
// the icon at the top right, on a card that takes taps as a whole.
class FindCard final : public QvContainer
{
    Q_OBJECT
public:
    static constexpr qreal kHeight = 110;
    static constexpr qreal kPadding = 24;
    static constexpr qreal kRadius = 6;
    static constexpr qreal kIconSize = 38;

    FindCard(const QString &title, const QString &subtitle, const QString &icon,
             std::function<void()> onTap, QWidget *parent = nullptr);

    QvText *titleText() const { return m_title; }
    QvText *subtitleText() const { return m_subtitle; }
    QvContainer *iconBox() const { return m_iconBox; }

private:
    void applyTheme();

    QvText *m_title;
    QvText *m_subtitle;
    QvImage *m_icon;
    QvContainer *m_iconBox;
};
