#include "widgets/qv_dialog/qv_dialog_transition.h"

#include "widgets/navigator/navigator.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

namespace {

// A picture of a closed dialog, fading out above the routes; it takes no input.
class FadeOutGhost final : public QWidget
{
public:
    FadeOutGhost(QWidget *parent, const QPixmap &picture, const QRect &where, int durationMs)
        : QWidget(parent)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(where);
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(durationMs);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_opacity = value.toReal();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        show();
        raise();
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1;
};

} // namespace

void QvDialogTransition::fade(Route *route, int durationMs)
{
    if (!route || durationMs <= 0)
        return;
    QWidget *content = route->content();
    if (!content)
        return;
    auto *effect = new QGraphicsOpacityEffect(content);
    effect->setOpacity(0);
    content->setGraphicsEffect(effect);
    auto *animation = new QVariantAnimation(content);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    QPointer<QGraphicsOpacityEffect> guard = effect;
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant &value) { effect->setOpacity(value.toReal()); });
    // Once in, the dialog paints directly again.
    QObject::connect(animation, &QVariantAnimation::finished, content, [content, guard] {
        if (guard && content->graphicsEffect() == guard)
            content->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);

    QPointer<QWidget> contentGuard = content;
    QPointer<Navigator> navigator = route->navigator();
    QObject::connect(route, &Route::finished, navigator, [contentGuard, navigator, durationMs] {
        if (!contentGuard || !navigator || !navigator->isVisible())
            return;
        QWidget *host = contentGuard->parentWidget();
        if (!host)
            return;
        // The dialog as it stood, at the opacity it had reached.
        const qreal opacity =
            contentGuard->graphicsEffect()
                ? static_cast<QGraphicsOpacityEffect *>(contentGuard->graphicsEffect())->opacity()
                : 1.0;
        contentGuard->setGraphicsEffect(nullptr);
        if (opacity <= 0.01)
            return;
        const QPixmap picture = contentGuard->grab();
        const QRect where(host->mapTo(navigator, contentGuard->geometry().topLeft()),
                          contentGuard->size());
        new FadeOutGhost(navigator, picture, where, qRound(durationMs * opacity));
    });
}
