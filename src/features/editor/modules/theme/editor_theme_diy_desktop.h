#pragma once

#include <QWidget>

class EditorColorSwatch;
class QvItemSlider;

// The do-it-yourself side of the theme panel: text colour, a solid background, the built-in
// pictures, a picture of one's own and the bars' opacity. Follows the look while open.
class EditorThemeDiyDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorThemeDiyDesktop(QWidget *parent = nullptr);

    EditorColorSwatch *fontSwatch() const { return m_fontSwatch; }
    EditorColorSwatch *bgSwatch() const { return m_bgSwatch; }
    QWidget *innerArrow() const { return m_innerArrow; }
    QWidget *pickArrow() const { return m_pickArrow; }
    QvItemSlider *barSlider() const { return m_barSlider; }

    // " 50%": the opacity x 100 cut to an integer, a last digit 4 read as 5, one leading blank
    // below 100.
    static QString barOpacityLabel(double opacity);

private:
    void refresh();

    EditorColorSwatch *m_fontSwatch = nullptr;
    EditorColorSwatch *m_bgSwatch = nullptr;
    QWidget *m_innerArrow = nullptr;
    QWidget *m_pickArrow = nullptr;
    QvItemSlider *m_barSlider = nullptr;
};
