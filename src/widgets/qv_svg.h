#pragma once

#include "widgets/qv_picture_fit.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QSvgRenderer;

// A packaged vector picture at a given size (24 x 24 unless told) and fit, tinted with a colour
// when one is given (the colour replaces the drawing's own, keeping its shape).
class QvSvg : public QWidget
{
    Q_OBJECT
public:
    explicit QvSvg(const QString &assetPath = {}, QWidget *parent = nullptr);

    void setAssetPath(const QString &assetPath);
    QString assetPath() const { return m_path; }
    void setColor(const std::optional<QColor> &colour);
    void setColorRole(QColor QvBaseTheme::*role);
    void setSvgSize(qreal width, qreal height);
    void setFit(QvFit fit);
    bool isValidAsset() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    std::optional<QColor> m_colour;
    QColor QvBaseTheme::*m_role = nullptr;
    qreal m_width = 24;
    qreal m_height = 24;
    QvFit m_fit = QvFit::Fill;
    QSvgRenderer *m_renderer = nullptr;
};
