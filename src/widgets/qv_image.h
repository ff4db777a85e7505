#pragma once

#include "widgets/qv_picture_fit.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

// A picture by source: "" shows the placeholder; "http://" or "https://" is fetched through the
// shared disk cache (nothing shown while loading, then faded in over 10 ms; the placeholder on
// failure); "assets/" is a
// packaged picture; anything else a local file. A picture that cannot be decoded shows the
// placeholder: the given control, else a grey box of the palette's brightness.
class QvImage : public QWidget
{
    Q_OBJECT
public:
    enum class State { Placeholder, Loading, Shown };

    explicit QvImage(const QString &source = {}, QWidget *parent = nullptr);

    void setSource(const QString &source);
    QString source() const { return m_source; }
    // Takes ownership.
    void setPlaceholder(QWidget *placeholder);
    // The grey box shown for a picture that cannot be loaded, by the palette's brightness.
    static QColor placeholderColor(bool isDark)
    {
        return isDark ? QColor::fromRgba(0xFF333333) : QColor::fromRgba(0xFFE8E8E8);
    }
    void setFit(QvFit fit);
    void setColor(const std::optional<QColor> &colour);
    void setColorRole(QColor QvBaseTheme::*role);
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    void setImageSize(qreal width, qreal height);

    State state() const { return m_state; }
    const QImage &image() const { return m_image; }
    // The opacity the picture is drawn at now (below 1 only while a network picture fades in).
    qreal opacity() const { return m_opacity; }

    static constexpr int kFadeInMs = 10;

    QSize sizeHint() const override;

Q_SIGNALS:
    void stateChanged(QvImage::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void setState(State state);
    void showImage(const QImage &image);
    void fadeIn();

    QString m_source;
    QPointer<QWidget> m_placeholder;
    QvFit m_fit = QvFit::Contain;
    std::optional<QColor> m_colour;
    QColor QvBaseTheme::*m_role = nullptr;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    std::optional<qreal> m_width;
    std::optional<qreal> m_height;
    State m_state = State::Placeholder;
    QImage m_image;
    quint64 m_generation = 0;
    qreal m_opacity = 1;
};
