#include "features/book/catalog/volume_choice_logic.h"

#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/coro_guard.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator_observer.h"

VolumeChoiceLogic::VolumeChoiceLogic(QObject *parent)
    : QObject(parent)
    , m_bookLogic(BookLogic::find())
{}

QCoro::Task<> VolumeChoiceLogic::loadVolumes(QString bookId)
{
    const CoroGuard alive(this);
    const QList<Volume> volumes = co_await VolumeHelper::queryListByBookId(bookId);
    if (!alive)
        co_return;
    for (const Volume &volume : volumes)
        m_items.append({volume.id, volume.name});
    const QString current = m_bookLogic ? m_bookLogic->curVolumeId.get() : QString();
    for (const DropDownItem &item : std::as_const(m_items)) {
        if (item.id == current) {
            selectItem.set(item);
            break;
        }
    }
    m_loaded = true;
    Q_EMIT itemsChanged();
}

void VolumeChoiceLogic::select(const DropDownItem &item)
{
    selectItem.set(item);
}

bool VolumeChoiceLogic::isEnterFor(const QKeyEvent &event, const QString &routeName,
                                   bool dropDownHasFocus)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    if (event.key() != Qt::Key_Return || (event.modifiers() & Qt::KeypadModifier))
        return false;
    if (AppNavigation::myRouteObserver().currentRouteName() != routeName)
        return false;
    return !dropDownHasFocus;
}
