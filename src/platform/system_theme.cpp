#include "platform/system_theme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal wraps the value once (ReadOne) or twice (the older Read).
uint unwrap(QVariant value)
{
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>() &&
                        value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? scheme : 0;
}

class PortalListener final : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void settingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
    {
        if (ns == kNamespace && key == kKey)
            SystemTheme::isDark().set(SystemTheme::isDarkScheme(unwrap(value.variant())));
    }
};

} // namespace

Observable<bool> &SystemTheme::isDark()
{
    static Observable<bool> dark(false);
    return dark;
}

void SystemTheme::start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    static PortalListener listener;
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), &listener,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kNamespace << kKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), &listener);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &listener,
                     [](QDBusPendingCallWatcher *self) {
                         QDBusPendingReply<QVariant> reply = *self;
                         if (!reply.isError())
                             isDark().set(isDarkScheme(unwrap(reply.value())));
                         self->deleteLater();
                     });
}

#include "system_theme.moc"
