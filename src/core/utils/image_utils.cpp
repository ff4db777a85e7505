#include "core/utils/image_utils.h"

#include <stdexcept>

QString ImageUtils::resourcePath(const QString &path)
{
    if (path.startsWith(u':'))
        return path;
    if (path.startsWith(QLatin1String("qrc:")))
        return path.mid(3);
    return QStringLiteral(":/") + (path.startsWith(u'/') ? path.mid(1) : path);
}

QCoro::Task<QImage> ImageUtils::loadLocal(QString path)
{
    QImage image(resourcePath(path));
    if (image.isNull())
        throw std::runtime_error("cannot load image " + path.toStdString());
    co_return image;
}
