#include "core/utils/open_utils.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

void OpenUtils::openBrowser(const QString &url)
{
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qDebug().noquote() << "openBrowser: not a web address:" << url;
        return;
    }
    QDesktopServices::openUrl(address);
}

void OpenUtils::openStoreQuorvel()
{
    openBrowser(QString());
}
