#include "widgets/qv_image.h"

#include "core/utils/async_utils.h"
#include "core/utils/image_utils.h"
#include "platform/qv_default_cache_manager.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QVariantAnimation>

QvImage::QvImage(const QString &source, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSource(source);
}

void QvImage::setSource(const QString &source)
{
    m_source = source;
    load();
}

void QvImage::setPlaceholder(QWidget *placeholder)
{
    delete m_placeholder.data();
    m_placeholder = placeholder;
    if (placeholder) {
        placeholder->setParent(this);
        placeholder->setGeometry(rect());
        placeholder->setVisible(m_state == State::Placeholder);
    }
    update();
}

void QvImage::setFit(QvFit fit)
{
    m_fit = fit;
    update();
}

void QvImage::setColor(const std::optional<QColor> &colour)
{
    m_colour = colour;
    update();
}

void QvImage::setColorRole(QColor QvBaseTheme::*role)
{
    m_role = role;
    update();
}

void QvImage::setImageSize(qreal width, qreal height)
{
    m_width = width;
    m_height = height;
    updateGeometry();
}

QSize QvImage::sizeHint() const
{
    QSizeF size =
        m_image.isNull() ? QSizeF(0, 0) : QSizeF(m_image.size()) / m_image.devicePixelRatio();
    if (m_width && m_height)
        return QSizeF(*m_width, *m_height).toSize();
    if (m_width)
        size = QSizeF(*m_width, size.width() > 0 ? size.height() * *m_width / size.width() : 0);
    if (m_height)
        size = QSizeF(size.height() > 0 ? size.width() * *m_height / size.height() : 0, *m_height);
    return size.toSize();
}

void QvImage::setState(State state)
{
    if (m_placeholder)
        m_placeholder->setVisible(state == State::Placeholder);
    if (m_state == state)
        return;
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

void QvImage::showImage(const QImage &image)
{
    m_image = image;
    updateGeometry();
    setState(image.isNull() ? State::Placeholder : State::Shown);
    update();
}

void QvImage::load()
{
    const quint64 generation = ++m_generation;
    m_image = QImage();
    if (m_source.isEmpty()) {
        setState(State::Placeholder);
        return;
    }
    if (m_source.startsWith(QLatin1String("http://")) ||
        m_source.startsWith(QLatin1String("https://"))) {
        setState(State::Loading);
        QPointer<QvImage> self(this);
        const QUrl url(m_source);
        unawaitedCall([self, url, generation]() -> QCoro::Task<> {
            const QString path = co_await QvDefaultCacheManager::instance().getFile(url);
            if (!self || self->m_generation != generation)
                co_return;
            const QImage image = ImageUtils::readPicture(path).image;
            if (!image.isNull())
                self->fadeIn();
            self->showImage(image);
        });
        return;
    }
    if (m_source.startsWith(QLatin1String("assets/"))) {
        const QSize size = m_width && m_height ? QSizeF(*m_width, *m_height).toSize() : QSize();
        showImage(QvAssets::load(m_source, size, devicePixelRatioF()));
        return;
    }
    showImage(ImageUtils::readPicture(m_source).image);
}

void QvImage::fadeIn()
{
    m_opacity = 0;
    auto *fade = new QVariantAnimation(this);
    fade->setObjectName(QStringLiteral("fadeIn"));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(kFadeInMs);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void QvImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_placeholder)
        m_placeholder->setGeometry(rect());
}

void QvImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_state == State::Placeholder) {
        if (!m_placeholder) {
            painter.fillRect(rect(), placeholderColor(QvThemeUtils::getColors(this).isDark));
        }
        return;
    }
    if (m_state != State::Shown || m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QSizeF source = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    const QRectF target = QvPictureFit::place(m_fit, source, QRectF(rect()));
    painter.setClipRect(rect());
    const std::optional<QColor> tint =
        m_role ? std::optional<QColor>(QvThemeUtils::getColors(this).*m_role) : m_colour;
    if (!tint) {
        painter.drawImage(target, m_image);
        return;
    }
    QImage tinted(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, m_image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), *tint);
    }
    painter.drawImage(target, tinted);
}
