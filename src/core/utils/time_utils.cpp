#include "core/utils/time_utils.h"

#include "core/setting/setting_utils.h"
#include "core/utils/clock.h"
#include "core/utils/hook.h"
#include "core/utils/sntp_client.h"

#include <QDateTime>
#include <QUrlQuery>
#include <cstdlib>
#include <stdexcept>

namespace {

// The range of dates the formatter accepts: ±100,000,000 days around the epoch.
constexpr qint64 kMaxFormattableMs = 8'640'000'000'000'000;

Hook<std::function<void()>> g_clockWarningPresenter("TimeUtils::clockWarningPresenter");

// Remainder with the sign of the divisor's magnitude: never negative for a positive divisor.
qint64 floorMod(qint64 value, qint64 divisor)
{
    const qint64 rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

void appendNumber(QString &out, qint64 value, int width)
{
    if (value < 0) {
        out += u'-';
        value = -value;
    }
    out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

void appendField(QString &out, char16_t letter, int count, const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    switch (letter) {
    case u'y':
        if (count == 2)
            appendNumber(out, floorMod(date.year(), 100), 2);
        else
            appendNumber(out, date.year(), count);
        return;
    case u'M':
        appendNumber(out, date.month(), count);
        return;
    case u'd':
        appendNumber(out, date.day(), count);
        return;
    case u'H':
        appendNumber(out, clock.hour(), count);
        return;
    case u'h': {
        const int hour = clock.hour() % 12;
        appendNumber(out, hour == 0 ? 12 : hour, count);
        return;
    }
    case u'm':
        appendNumber(out, clock.minute(), count);
        return;
    case u's':
        appendNumber(out, clock.second(), count);
        return;
    case u'S': {
        // Fractions of a second, one digit per letter: "S" tenths, "SSS" milliseconds.
        QString digits = QStringLiteral("%1").arg(clock.msec(), 3, 10, QLatin1Char('0'));
        out += count <= 3 ? digits.left(count) : digits + QString(count - 3, u'0');
        return;
    }
    default:
        out += QString(count, QChar(letter));
        return;
    }
}

bool isFieldLetter(char16_t c)
{
    switch (c) {
    case u'y':
    case u'M':
    case u'd':
    case u'H':
    case u'h':
    case u'm':
    case u's':
    case u'S':
        return true;
    default:
        return false;
    }
}

} // namespace

qint64 TimeUtils::now()
{
    return Clock::current().nowMs();
}

qint64 TimeUtils::today()
{
    return dayStart(now());
}

qint64 TimeUtils::dayStart(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).date().startOfDay().toMSecsSinceEpoch();
}

QString TimeUtils::msToStr(qint64 ms, const QString &format)
{
    if (ms > kMaxFormattableMs || ms < -kMaxFormattableMs)
        throw std::out_of_range("time out of the range of dates");
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    QString out;
    out.reserve(format.size() + 8);
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = format.at(i).unicode();
        if (c == u'\'') {
            if (i + 1 < n && format.at(i + 1) == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            while (end < n) {
                if (format.at(end) == u'\'') {
                    if (end + 1 < n && format.at(end + 1) == u'\'') {
                        out += u'\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                out += format.at(end);
                ++end;
            }
            i = end + 1;
            continue;
        }
        if (!isFieldLetter(c)) {
            out += QChar(c);
            ++i;
            continue;
        }
        qsizetype run = i + 1;
        while (run < n && format.at(run) == QChar(c))
            ++run;
        appendField(out, c, static_cast<int>(run - i), time);
        i = run;
    }
    return out;
}

QString TimeUtils::getFriendlyTime(qint64 ms)
{
    const qint64 d = now() - ms;
    if (d < 30'000)
        return QStringLiteral("刚刚");
    if (d < 60'000)
        return QString::number(d / 1000) + u"秒前";
    if (d < 3'600'000)
        return QString::number(d / 60'000) + u"分钟前";
    return msToStr(ms, QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString TimeUtils::msToDurationStr(qint64 ms)
{
    const qint64 days = ms / 86'400'000;
    const qint64 hours = floorMod(ms, 86'400'000) / 3'600'000;
    const qint64 minutes = floorMod(ms, 3'600'000) / 60'000;
    const qint64 seconds = floorMod(ms, 60'000) / 1000;
    const QString tail = QString::number(minutes) + u"分" + QString::number(seconds) + u"秒";
    if (days != 0)
        return QString::number(days) + u"天" + QString::number(hours) + u"小时" + tail;
    if (hours != 0)
        return QString::number(hours) + u"小时" + tail;
    if (minutes == 0)
        return QString::number(seconds) + u"秒";
    return tail;
}

QString TimeUtils::msToDurationDigits(qint64 ms)
{
    const quint64 magnitude = ms < 0 ? quint64(0) - quint64(ms) : quint64(ms);
    const auto pad = [](quint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    const QString digits = pad(magnitude / 3'600'000) + u':' + pad(magnitude % 3'600'000 / 60'000) +
                           u':' + pad(magnitude % 60'000 / 1000);
    return ms < 0 ? u'-' + digits : digits;
}

QCoro::Task<> TimeUtils::checkSyncTimeException()
{
    QString host;
    try {
        host = SettingUtils::sntpServerHost().getValue();
    } catch (...) {
        co_return;
    }
    QCoro::Task<> check = checkSyncTimeException(std::move(host), SntpClient::kDefaultPort);
    co_await std::move(check);
}

QCoro::Task<> TimeUtils::checkSyncTimeException(QString host, quint16 port)
{
    try {
        // The task is named: GCC 12 may destroy a temporary operand of co_await twice.
        QCoro::Task<std::optional<qint64>> query = SntpClient::queryOffset(std::move(host), port);
        const std::optional<qint64> offset = co_await std::move(query);
        if (!offset || std::llabs(*offset) <= kClockToleranceMs)
            co_return;
        const std::function<void()> presenter = g_clockWarningPresenter.get();
        if (presenter)
            presenter();
    } catch (...) {
        // The check is advisory: whatever goes wrong, the writer is not bothered.
    }
}

void TimeUtils::setClockWarningPresenter(std::function<void()> presenter)
{
    g_clockWarningPresenter.install(std::move(presenter));
}

QUrl TimeUtils::clockSearchUrl()
{
    return clockSearchUrl(SettingUtils::timeSearchHost().getValue());
}

QUrl TimeUtils::clockSearchUrl(const QString &host)
{
    const QString trimmed = host.trimmed();
    QUrl url(trimmed.contains(u"://") ? trimmed : u"https://" + trimmed);
    url.setPath(QStringLiteral("/s"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("word"), QStringLiteral("时间"));
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}
