// Exceptions thrown by an event handler stop at the application's delivery guard.
#include "app/qv_application.h"
#include "core/utils/catch_utils.h"
#include "core/utils/path_utils.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString readLog(const QString &day)
{
    QFile file(PathUtils::locateApplicationSupportPath() + QStringLiteral("/logs/errors/error_") +
               day + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

class ThrowingObject : public QObject
{
public:
    static inline const QEvent::Type throwType = static_cast<QEvent::Type>(QEvent::User + 7);
    int delivered = 0;

    bool event(QEvent *event) override
    {
        if (event->type() == throwType)
            throw std::runtime_error("bad event");
        if (event->type() == QEvent::User) {
            ++delivered;
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

TEST(QvApplicationTest, ExceptionFromAnEventHandlerIsLoggedAndDeliveryGoesOn)
{
    FakeClock clock(QDateTime(QDate(2026, 4, 5), QTime(16, 0)).toMSecsSinceEpoch());
    ThrowingObject target;
    QEvent bad(ThrowingObject::throwType);
    const bool handled =
        QvApplication::guardDelivery([&] { return QCoreApplication::sendEvent(&target, &bad); });
    EXPECT_FALSE(handled);

    QEvent good(QEvent::User);
    EXPECT_TRUE(
        QvApplication::guardDelivery([&] { return QCoreApplication::sendEvent(&target, &good); }));
    EXPECT_EQ(target.delivered, 1);

    CatchUtils::flush();
    const QString text = readLog(QStringLiteral("2026_04_05"));
    EXPECT_TRUE(text.contains(QStringLiteral("：\nQt Error: bad event\nStack: #0 ")))
        << text.toStdString();
    // The stack is readable (demangled names) and begins at the catching frame, not inside
    // the log.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "QvApplicationTest_ExceptionFromAnEventHandlerIsLoggedAndDeliveryGoesOn_Test::TestBody()")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CatchUtils::currentStack")));
}
