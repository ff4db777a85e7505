#pragma once

#include <QStringList>

// What the application's services tell the writer outside any screen of their own: each shows
// its dialog in the window's navigator, and nothing while there is none.
namespace AppNotices {
// The device clock is off network time: "设备时间异常"; "查看网络时间" opens the time search.
void showClockWarning();
// A sync removed chapters this install held words of; those words went to the recycle bin.
void showKeptInRecycle(const QStringList &names);
} // namespace AppNotices
