#pragma once

#include "widgets/qv_theme/qv_base_theme.h"

#include <QColor>
#include <QMarginsF>
#include <QWidget>
#include <optional>

// A plain box of a size and colour (the palette's dividerF4 unless told), with a margin.
// An unset width or height stretches along that axis.
class QvDivider : public QWidget
{
    Q_OBJECT
public:
    explicit QvDivider(QWidget *parent = nullptr);
    QvDivider(std::optional<qreal> width, std::optional<qreal> height,
              std::optional<QColor> colour = std::nullopt, QMarginsF margin = {},
              QWidget *parent = nullptr);

    void setLineWidth(std::optional<qreal> width);
    void setLineHeight(std::optional<qreal> height);
    void setColor(const std::optional<QColor> &colour);
    void setColorRole(QColor QvBaseTheme::*role);
    void setMargin(const QMarginsF &margin);
    QColor currentColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyPolicy();
    std::optional<qreal> m_width;
    std::optional<qreal> m_height;
    std::optional<QColor> m_colour;
    QColor QvBaseTheme::*m_role = &QvBaseTheme::dividerF4;
    QMarginsF m_margin;
};
