#include "features/lock/lock_cover.h"

#include "features/lock/lock_assets.h"
#include "features/lock/lock_utils.h"
#include "widgets/qv_assets.h"

#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
QList<QPointer<LockCover>> &covers()
{
    static QList<QPointer<LockCover>> list;
    return list;
}
} // namespace

LockCover::LockCover(QWidget *window)
    : QWidget(window)
{
    LockAssets::ensureLoaded();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

LockCover *LockCover::coverIfLocked(QWidget *window)
{
    if (!window || !LockUtils::isOpenLock())
        return nullptr;
    auto *cover = new LockCover(window);
    covers().append(cover);
    return cover;
}

void LockCover::removeAll()
{
    const QList<QPointer<LockCover>> all = std::exchange(covers(), {});
    for (const QPointer<LockCover> &cover : all)
        delete cover.data();
}

bool LockCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return false;
}

void LockCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF1F2A44));
    painter.drawImage(rect(),
                      QvAssets::load(QStringLiteral("assets/images/img_app_lock_bg.png"), size()));
}

void LockCover::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void LockCover::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
