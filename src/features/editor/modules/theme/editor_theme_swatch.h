#pragma once

#include "features/editor/modules/theme/editor_theme.h"

#include <QImage>
#include <QWidget>

// One theme of the preset grids: an oval swatch (the colour of getThumb(), or its picture
// stretched into the oval) and the theme's name. The desktop grid puts the name under the
// swatch; the phone sheet writes it on the swatch in the theme's own text colour. A tap
// applies the theme.
class EditorThemeSwatch final : public QWidget
{
    Q_OBJECT
public:
    enum class Style { desktop, phone };

    EditorThemeSwatch(EditorTheme theme, Style style, int rowHeight, QWidget *parent = nullptr);

    const EditorTheme &theme() const { return m_theme; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    EditorTheme m_theme;
    Style m_style;
    int m_rowHeight;
    QImage m_thumb;
    bool m_pressed = false;
};
