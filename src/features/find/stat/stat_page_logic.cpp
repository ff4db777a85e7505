#include "features/find/stat/stat_page_logic.h"

#include "core/database/tb_stat/stat_helper.h"
#include "core/utils/async_utils.h"

#include <QPointer>

StatPageLogic::StatPageLogic(QObject *parent)
    : QObject(parent)
{
    unawaited(loadData());
}

QCoro::Task<> StatPageLogic::loadData()
{
    QPointer<StatPageLogic> self(this);
    StatBean bean = co_await StatHelper::queryWordStat(days.get());
    // The dialog may have closed meanwhile. Loads end in the order they were asked for (the
    // store runs its jobs in order), so the last period chosen is the one shown.
    if (!self)
        co_return;
    statBean.update([&](StatBean &value) { value = std::move(bean); });
}

void StatPageLogic::selectDays(Days value)
{
    days.set(value);
    unawaited(loadData());
}

QString StatPageLogic::daysLabel(Days value)
{
    return QStringLiteral("近%1天").arg(daysCount(value));
}

const QList<Days> &StatPageLogic::allDays()
{
    static const QList<Days> list{Days::day7, Days::day30, Days::day100};
    return list;
}
