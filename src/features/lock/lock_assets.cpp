#include "features/lock/lock_assets.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

static void initLockResources()
{
    Q_INIT_RESOURCE(lock_assets);
}

void LockAssets::ensureLoaded()
{
    static const bool loaded = (initLockResources(), true);
    Q_UNUSED(loaded)
}

QString LockAssets::digitFamily()
{
    // Narrow bold grotesques close to the keypad's intended face; all free and packaged.
    static const QString family = [] {
        const QStringList candidates{
            QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf"),
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        };
        for (const QString &path : candidates) {
            if (!QFileInfo::exists(path))
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QString();
    }();
    return family;
}
