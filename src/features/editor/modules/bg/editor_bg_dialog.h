#pragma once

#include "features/editor/modules/bg/editor_bg_sheet.h"

class EditorColorSwatch;
class QvImage;
class QvItem;

// The phone background sheet "背景设置": a solid colour, the built-in pictures, a picture of
// one's own and the effect, each a row that opens its chooser. Follows the background and the
// effect while open.
class EditorBgDialog final : public EditorBgSheet
{
    Q_OBJECT
public:
    explicit EditorBgDialog(QWidget *parent = nullptr);

    QList<QvItem *> rows() const { return m_rows; }
    EditorColorSwatch *colorSwatch() const { return m_swatch; }

    // The colour the "纯色背景" popup starts at: the background's, or 0xFF999999 over a picture.
    static QColor solidPickerStart(const QString &background);

private:
    void refresh();
    bool isDark() const;

    QList<QvItem *> m_rows;
    EditorColorSwatch *m_swatch = nullptr;
    QList<QvImage *> m_pictures;
};
