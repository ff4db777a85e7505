#include "widgets/sort_utils.h"

#include <QGraphicsDropShadowEffect>
#include <QVariantAnimation>
#include <QWidget>

void SortUtils::defaultProxyDecorator(QWidget *item)
{
    auto *shadow = new QGraphicsDropShadowEffect(item);
    shadow->setColor(QColor::fromRgba(kShadowColor));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(0);
    item->setGraphicsEffect(shadow);
    // A material elevation e casts a shadow about 2e blurred and e/2 below the surface.
    auto *grow = new QVariantAnimation(shadow);
    grow->setStartValue(0.0);
    grow->setEndValue(1.0);
    grow->setDuration(kAnimationMs);
    QObject::connect(grow, &QVariantAnimation::valueChanged, shadow, [shadow](const QVariant &v) {
        const qreal t = v.toReal();
        shadow->setBlurRadius(2 * kElevation * t);
        shadow->setOffset(0, kElevation / 2.0 * t);
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

void SortUtils::undecorate(QWidget *item)
{
    if (qobject_cast<QGraphicsDropShadowEffect *>(item->graphicsEffect()))
        item->setGraphicsEffect(nullptr);
}
