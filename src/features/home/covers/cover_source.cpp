#include "features/home/covers/cover_source.h"

#include "core/database/tb_book/book_helper.h"
#include "core/utils/path_utils.h"
#include "widgets/qv_assets.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool isInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QDir(folder).canonicalPath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/')) &&
           QFileInfo(file).isFile();
}
} // namespace

QString CoverSource::croppedImageDir()
{
    return QDir(PathUtils::temporaryPath()).filePath(QStringLiteral("image"));
}

CoverSource CoverSource::resolve(const QString &cover, bool allowCropped)
{
    return classify(cover, allowCropped).checked();
}

CoverSource CoverSource::classify(const QString &cover, bool allowCropped)
{
    if (cover.startsWith(QLatin1String("http://")) || cover.startsWith(QLatin1String("https://")))
        return {Kind::Remote, cover};
    if (cover.startsWith(QLatin1String("assets/")))
        return QvAssets::resolve(cover).isEmpty() ? CoverSource{} : CoverSource{Kind::Asset, cover};
    if (cover.isEmpty())
        return {};
    return {Kind::File, cover, true, allowCropped};
}

CoverSource CoverSource::checked() const
{
    if (!unchecked)
        return *this;
    // The file read: for a library moved from elsewhere, the cover of that name here.
    if (const QString local = BookHelper::localCoverFile(value); !local.isEmpty())
        return {Kind::File, local};
    if (allowCropped && isInside(value, croppedImageDir()))
        return {Kind::File, value};
    return {};
}
