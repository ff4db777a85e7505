#include "core/database/book_text_utils.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/worker_manger_utils.h"

namespace {

void appendArticle(QString &out, const QString &heading, const Article &article)
{
    out += heading;
    out += QLatin1String("\n\n");
    out += article.text;
    out += QLatin1String("\n\n");
}

qsizetype textSize(const QList<Article> &articles)
{
    qsizetype size = 0;
    for (const Article &article : articles)
        size += article.name.size() + article.text.size() + 64;
    return size;
}

} // namespace

QString BookTextUtils::build(const Parts &parts, bool withChapters, bool withNotes)
{
    qsizetype size = textSize(parts.looseChapters) + textSize(parts.notes);
    for (const Parts::VolumeChapters &volume : parts.volumes)
        size += textSize(volume.chapters) + volume.chapters.size() * volume.volume.name.size();
    QString out;
    out.reserve(size);
    if (withChapters) {
        for (const Parts::VolumeChapters &volume : parts.volumes) {
            for (const Article &chapter : volume.chapters)
                appendArticle(out, volume.volume.name + u' ' + chapter.name, chapter);
        }
        for (const Article &chapter : parts.looseChapters)
            appendArticle(out, chapter.name, chapter);
    }
    if (withNotes) {
        for (const Article &note : parts.notes)
            appendArticle(out, note.name, note);
    }
    return out;
}

QCoro::Task<QString> BookTextUtils::generate(QString bookId, bool withChapters, bool withNotes)
{
    Parts parts;
    if (withChapters) {
        const QList<Volume> volumes = co_await VolumeHelper::queryListByBookId(bookId);
        for (const Volume &volume : volumes) {
            QList<Article> chapters = co_await ArticleHelper::queryArticles(
                ArticleHelper::chapterType(), bookId, volume.id);
            parts.volumes.append({volume, std::move(chapters)});
        }
        parts.looseChapters =
            co_await ArticleHelper::queryArticles(ArticleHelper::chapterType(), bookId, QString());
    }
    if (withNotes) {
        parts.notes =
            co_await ArticleHelper::queryArticles(ArticleHelper::relateType(), bookId, QString());
    }
    auto build = [parts = std::move(parts), withChapters, withNotes] {
        return BookTextUtils::build(parts, withChapters, withNotes);
    };
    QCoro::Task<QString> building = WorkerMangerUtils::execute(std::move(build));
    co_return co_await std::move(building);
}
