#pragma once

#include "features/editor/widgets/editor_base_dialog.h"

class EditorColorSwatch;
class QvItem;
class QvItemSlider;
class QvText;

// The phone sheet "字体设置": the size slider (4 to 36), the text colour, italic and underline,
// the four stroke weights and the font file. Every control writes its setting at once and the
// sheet follows the settings while open. A size above 36 chosen on the desktop keeps the
// slider at its end until the writer moves it; the stored size is not touched.
class EditorFontDialog final : public EditorBaseDialog
{
    Q_OBJECT
public:
    explicit EditorFontDialog(QWidget *parent = nullptr);

    QString getTitle() const override { return QStringLiteral("字体设置"); }

    // "默认字体" without a chosen family, else the last path part of the applied family (the
    // stored family's name while none is applied yet).
    static QString fontName();

    QvItemSlider *sizeSlider() const { return m_size; }
    QWidget *colorRow() const { return m_colorRow; }
    EditorColorSwatch *colorSwatch() const { return m_color; }
    QvText *italicTile() const { return m_italic; }
    QvText *underlineTile() const { return m_underline; }
    QWidget *weightChoice() const { return m_weight; }
    QvItem *fontRow() const { return m_fontRow; }

protected:
    QWidget *buildWidgets() override;

private:
    void refresh();
    void openFontList();

    QvItemSlider *m_size = nullptr;
    QWidget *m_colorRow = nullptr;
    EditorColorSwatch *m_color = nullptr;
    QvText *m_italic = nullptr;
    QvText *m_underline = nullptr;
    QWidget *m_weight = nullptr;
    QvItem *m_fontRow = nullptr;
};
