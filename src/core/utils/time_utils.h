#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>

// The texts of the warning shown when the device clock is off network time; the UI layer's
// presenter (TimeUtils::setClockWarningPresenter) shows them in a confirmation dialog, not a
// danger action, message not selectable, dismissible. Its confirm action opens
// TimeUtils::clockSearchUrl() in the system browser.
namespace ClockWarning {
inline const QString title = QStringLiteral("设备时间异常");
inline const QString message =
    QStringLiteral("当前设备系统时间不准确，可能引起多端同步错误，请及时调整。");
inline const QString cancelText = QStringLiteral("取消");
inline const QString confirmText = QStringLiteral("查看网络时间");
} // namespace ClockWarning

// Times are milliseconds since the Unix epoch; a day is the local midnight that begins it.
class TimeUtils
{
public:
    // An offset from network time up to this much either way is not worth a warning.
    static constexpr qint64 kClockToleranceMs = 120'000;

    // The application clock's current time (Clock::current()).
    static qint64 now();
    // The local midnight that begins the current local day.
    static qint64 today();
    // The local midnight that begins the local day holding ms.
    static qint64 dayStart(qint64 ms);

    // Local time of ms by a date pattern: "yyyy" year, "MM" month, "dd" day, "HH" hour 00-23,
    // "hh" hour 01-12 (no AM/PM mark), "mm" minutes, "ss" seconds, "SSS" milliseconds; one
    // letter writes the number without padding, text in single quotes is copied ('' is a
    // quote), every other character is copied as it is. Throws std::out_of_range beyond
    // ±8,640,000,000,000,000 ms.
    static QString msToStr(qint64 ms,
                           const QString &format = QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // "刚刚" under 30 s (and for times after now), whole seconds + "秒前" under a minute, whole
    // minutes + "分钟前" under an hour, else msToStr(ms, "yyyy-MM-dd HH:mm").
    static QString getFriendlyTime(qint64 ms);
    // "1天1小时1分1秒", "1小时0分0秒", "1分1秒", "1秒": the largest non-zero unit and all below.
    static QString msToDurationStr(qint64 ms);
    // "01:02:03"; hours are not wrapped at a day; a negative duration gets a leading "-".
    static QString msToDurationDigits(qint64 ms);

    // Compares the device clock with the SNTP server of the setting "sntpServerHost" and asks
    // the presenter to warn when they differ by more than kClockToleranceMs. Never fails and
    // never logs: without network, an answer or a presenter nothing happens.
    static QCoro::Task<> checkSyncTimeException();
    // The same against a given server and UDP port.
    static QCoro::Task<> checkSyncTimeException(QString host, quint16 port);

    // The dialog that shows ClockWarning: a hook the composition root installs; UI thread.
    static void setClockWarningPresenter(std::function<void()> presenter);

    // The search page that shows the current time: "/s?word=" + 时间 URL-encoded, on the host of
    // the setting "timeSearchHost" (a host with or without its scheme; https when without).
    static QUrl clockSearchUrl();
    static QUrl clockSearchUrl(const QString &host);
};
