#pragma once

#include <QColor>
#include <QMetaType>
#include <QPalette>
#include <QString>

// The application palette. A plain value: screens copy it, compare it and read its fields; the
// palette in force at a widget comes from QvThemeUtils::getColors(widget).
struct QvBaseTheme
{
    QString name;
    bool isDark = false;
    QColor theme;
    QColor titleBarBg;
    QColor titleBarText;
    QColor text00;
    QColor text33;
    QColor text66;
    QColor grey80;
    QColor text99;
    QColor textAA;
    QColor textC7;
    QColor danger;
    QColor textFF;
    QColor hintC8;
    QColor linkBlue;
    QColor blockF4;
    QColor buttonEE;
    QColor pageF7;
    QColor cardFF;
    QColor barBgBB;
    QColor barIcon66;
    QColor barBorder22;
    QColor dividerF4;
    QColor borderE0;
    QColor lineE8;
    QColor borderCC;
    QColor hoverF4;
    QColor pressedEE;
    qreal opacity = 1.0;
    QColor shadow;

    bool operator==(const QvBaseTheme &other) const = default;

    // The toolkit's palette for standard Qt widgets (text fields, scroll bars, native dialogs)
    // that do not paint from this struct themselves.
    QPalette themeData() const;

    // Blends the seven animated colours towards other; every other field keeps the value of a
    // freshly built palette of this palette's kind.
    QvBaseTheme lerp(const QvBaseTheme &other, qreal t) const;
};
Q_DECLARE_METATYPE(QvBaseTheme)

// A light palette from a display name and one theme colour.
struct QvLightTheme : QvBaseTheme
{
    QvLightTheme(const QString &name, const QColor &themeColour);
};

// The one dark palette.
struct QvDarkTheme : QvBaseTheme
{
    QvDarkTheme();
};
