#include "features/book/catalog/volume_export.h"

#include "core/database/tb_article/article_helper.h"
#include "widgets/dialog/share_utils.h"

QCoro::Task<QString> VolumeExport::generateVolumeText(Volume volume)
{
    const QList<Article> chapters =
        co_await ArticleHelper::queryArticles(ArticleHelper::chapterType(), volume.bookId, volume.id);
    QString text;
    for (const Article &chapter : chapters)
        text += chapter.name + QStringLiteral("\n\n") + chapter.text + QStringLiteral("\n\n");
    co_return text;
}

QCoro::Task<> VolumeExport::exportVolume(Volume volume)
{
    const QString text = co_await generateVolumeText(volume);
    (void)co_await FileDialogUtils::saveTxtFileToPickDir(volume.name, text);
}
