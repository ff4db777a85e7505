#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QvText;
class QWidget;

// Pieces the phone-layout account pages share.
namespace AccountWidgets {
inline constexpr int pillHeight = 44;

// A full-width pill button of white text on colour.
QvText *pillButton(const QString &text, const QColor &colour, bool bold,
                   std::function<void()> onTap);
// The same on the palette's danger colour, following the theme.
QvText *dangerPillButton(const QString &text, std::function<void()> onTap);
// The grey "未登录" of an account page while nobody is signed in.
QvText *signedOutText();
// A page under a title bar with a back button and the given title ("" for none): body scrolls.
QWidget *page(QWidget *self, const QString &title, QWidget *body);
} // namespace AccountWidgets
