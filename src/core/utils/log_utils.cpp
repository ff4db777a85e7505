#include "core/utils/log_utils.h"

#include "core/utils/clock.h"

#include <QDebug>
#include <QHash>
#include <QString>

namespace {
QHash<QString, qint64> &startTimes()
{
    static QHash<QString, qint64> times;
    return times;
}

const QString &layoutKey()
{
    static const QString key = QStringLiteral("智能排版");
    return key;
}
} // namespace

void LogUtils::startTime()
{
    qDebug().noquote() << layoutKey() + QStringLiteral(" start");
    startTimes().insert(layoutKey(), Clock::current().nowMs());
}

void LogUtils::endTime()
{
    const auto it = startTimes().constFind(layoutKey());
    if (it == startTimes().constEnd()) {
        qDebug().noquote() << layoutKey() + QStringLiteral(" end: 未找到开始时间");
        return;
    }
    const qint64 elapsed = Clock::current().nowMs() - *it;
    startTimes().erase(it);
    qDebug().noquote() << layoutKey() + QStringLiteral(" end: ") + QString::number(elapsed) +
                              QStringLiteral(" ms");
}
