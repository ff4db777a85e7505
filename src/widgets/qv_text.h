#pragma once

#include "widgets/qv_font_weight_style.h"
#include "widgets/qv_geometry.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

// The application's text control. Text of a fractional pixel size with a fixed line height
// (size x factor), an optional box around it (size, padding, margin, background, border), and
// tap callbacks; colours default to the palette in force.
class QvText : public QWidget
{
    Q_OBJECT
public:
    // 15.5 x the desktop size factor 0.95.
    static constexpr qreal kDefaultFontSize = 14.725;

    explicit QvText(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }

    void setNoTextScaling(bool on);
    // The editor's stroke-weight setting ("qvFontWeight") adjusts the style; followed live.
    void setApplyWeightSetting(bool on);
    void setFontSize(qreal px);
    qreal fontSize() const { return m_fontSize; }
    // The size the text is drawn at: the font size times the application's text scale.
    qreal effectiveFontSize() const;
    void setColor(const QColor &colour);
    // The text colour taken from the palette in force at paint time (follows theme changes).
    void setColorRole(QColor QvBaseTheme::*role);
    void setPressedColor(const QColor &colour);
    void setFontWeight(QFont::Weight weight);
    void setElide(bool on); // overflow: an ellipsis at the end of the last line
    void setMaxLines(int lines);
    void setTextAlign(Qt::Alignment alignment);
    void setLineHeight(qreal factor);
    void setFontFamily(const QString &family);
    void setUnderline(bool on);
    void setLineThrough(bool on);
    void setItalic(bool on);
    void setLetterSpacing(qreal px);
    void setBoxWidth(qreal width);
    void setBoxHeight(qreal height);
    void setBoxPadding(const QMarginsF &padding);
    void setBoxMargin(const QMarginsF &margin);
    void setBoxAlignment(Qt::Alignment alignment);
    void setBoxBackground(const QColor &colour);
    void setPressedBoxBackground(const QColor &colour);
    void setBoxRadius(qreal radius);
    void setBoxBorder(const QvBorder &border);
    void setOnTap(std::function<void()> onTap);
    void setOnTapUp(std::function<void(const TapDetails &)> onTapUp);
    void setPosition(const std::optional<Position> &position);
    void setFlex(int flex);
    void setShadows(const QList<QvShadow> &shadows);

    bool isPressed() const { return m_pressed; }
    // The colour the text is drawn with now (pressed colour while pressed).
    QColor currentTextColor() const;
    QColor currentBoxBackground() const;
    QFont font() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_boxHeight; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void pressedChanged(bool pressed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool hasBox() const;
    bool tracksPress() const;
    bool isTappable() const;
    void updateInteraction();
    void setPressed(bool pressed);
    QMarginsF outerInsets() const; // margin + padding
    qreal lineHeightPx() const;
    // Lays the text out in width; returns its height. With paint, draws it at origin.
    qreal layoutText(qreal width, QPainter *painter, const QPointF &origin) const;
    qreal naturalTextWidth() const;
    // The weight, colour and text shadows after the stroke-weight setting, when applied.
    QvTextWeightStyle weightStyle() const;

    QString m_text;
    bool m_noTextScaling = false;
    bool m_applyWeightSetting = false;
    qreal m_fontSize = kDefaultFontSize;
    std::optional<QColor> m_colour;
    QColor QvBaseTheme::*m_colourRole = nullptr;
    std::optional<QColor> m_pressedColour;
    QFont::Weight m_weight = QFont::Normal;
    bool m_elide = false;
    int m_maxLines = 0;
    Qt::Alignment m_textAlign = Qt::AlignLeft;
    std::optional<qreal> m_lineHeight;
    QString m_family;
    bool m_underline = false;
    bool m_lineThrough = false;
    bool m_italic = false;
    qreal m_letterSpacing = 0;
    std::optional<qreal> m_boxWidth;
    std::optional<qreal> m_boxHeight;
    QMarginsF m_padding;
    QMarginsF m_margin;
    std::optional<Qt::Alignment> m_boxAlignment;
    std::optional<QColor> m_boxBackground;
    std::optional<QColor> m_pressedBoxBackground;
    qreal m_radius = 0;
    std::optional<QvBorder> m_border;
    std::function<void()> m_onTap;
    std::function<void(const TapDetails &)> m_onTapUp;
    QList<QvShadow> m_shadows;
    bool m_pressed = false;
    bool m_pressInside = false;
};
