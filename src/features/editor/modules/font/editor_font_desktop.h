#pragma once

#include "core/utils/observable.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class EditorColorSwatch;
class QvDropDown;
class QvText;

// The body of the side panel "字体": the family, the size with the text colour, and the bold,
// italic and underline tiles. Every control writes its setting at once; the panel follows the
// settings while open. fontList: the book's selectable fonts ("" first for the default).
class EditorFontDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorFontDesktop(const Observable<QStringList> &fontList, QWidget *parent = nullptr);

    static QString getTitle() { return QStringLiteral("字体"); }
    // 4 to 36 by 0.5, to 50 by 1, to 72 by 2: 90 sizes.
    static QList<double> getFontSizeList();
    // "16.0", "4.5": whole sizes with ".0".
    static QString sizeText(double size);
    // "默认字体" for "", the family before ": " of a font file, else the entry.
    static QString familyLabel(const QString &entry);

    QvDropDown *familyList() const { return m_family; }
    QvDropDown *sizeList() const { return m_size; }
    EditorColorSwatch *colorSwatch() const { return m_color; }
    QvText *boldTile() const { return m_bold; }
    QvText *italicTile() const { return m_italic; }
    QvText *underlineTile() const { return m_underline; }

private:
    void refresh();

    const Observable<QStringList> &m_fontList;
    QvDropDown *m_family = nullptr;
    QvDropDown *m_size = nullptr;
    EditorColorSwatch *m_color = nullptr;
    QvText *m_bold = nullptr;
    QvText *m_italic = nullptr;
    QvText *m_underline = nullptr;
};
