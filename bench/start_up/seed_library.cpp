// Makes a library for the start-up measurement: the agreement accepted and the given number of
// books on the shelf, each with its four notes as a book made on the shelf has. With a length,
// the first book also holds one chapter of that many characters (paragraphs of about 300), open
// as the book's only tab, as a writer who left the book on that chapter finds it; with a file
// name, that text is also written to the file (UTF-8), for a program to open beside it.
//
//   seed_library <application-support folder> <books> [chapter characters [text file]]
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/kv_store_database.h"
#include "core/utils/string_utils.h"
#include "features/book/tab_list_rules.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
struct Seeded
{
    bool made = false;
    QString text;
    // The long chapter's book and id, when one was asked for.
    QString bookId;
    QString chapterId;
};

QCoro::Task<Seeded> seed(QString folder, int books, int chapterLength)
{
    Seeded seeded;
    co_await AppDb::initAt(QDir(folder).filePath(AppDb::fileName()));
    for (int i = 1; i <= books; ++i) {
        const auto book = co_await BookHelper::insert(
            QStringLiteral("雾港%1").arg(i), QStringLiteral("写书人"), {}, {}, false, true, {});
        if (!book)
            co_return seeded;
        if (i > 1 || chapterLength <= 0)
            continue;
        const auto volume =
            co_await VolumeHelper::insert(QStringLiteral("第一卷"), book->id, false);
        if (!volume)
            co_return seeded;
        const auto chapter = co_await ArticleHelper::insert(ArticleHelper::chapterType(),
                                                            QStringLiteral("第一章 长夜"), book->id,
                                                            volume->id, false);
        if (!chapter)
            co_return seeded;
        const QString text = BenchSupport::chapterProse(chapterLength);
        seeded.text = text;
        const WordsBean counts = StringUtils::_countWords(text);
        auto write = [id = chapter->id, text, counts](DbConnection &db) {
            db.prepare("UPDATE tb_article SET text = ?1, wordsNumText = ?2, wordsNumAll = ?3 "
                       "WHERE id = ?4")
                .bindAll(text, qint64(counts.words), qint64(counts.words + counts.symbols), id)
                .exec();
        };
        co_await AppDb::run(std::move(write));
        seeded.bookId = book->id;
        seeded.chapterId = chapter->id;
    }
    seeded.made = true;
    co_return seeded;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: seed_library <application-support folder> <books> "
                             "[chapter characters [text file]]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    try {
        const int chapterLength = argc >= 4 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
        const Seeded seeded =
            QCoro::waitFor(seed(folder, QString::fromLocal8Bit(argv[2]).toInt(), chapterLength));
        AppDb::shutdown();
        auto kv = KvStoreDatabase::open(QDir(folder).filePath(QStringLiteral("kv_store")));
        kv->put(QStringLiteral("isAgreeAgreement"), KvValue(true));
        if (!seeded.chapterId.isEmpty()) {
            kv->put(TabListRules::tabIdsKey(seeded.bookId), KvValue(seeded.chapterId));
            kv->put(TabListRules::currentTabIdKey(seeded.bookId), KvValue(seeded.chapterId));
        }
        if (seeded.made && argc == 5) {
            QFile file(QString::fromLocal8Bit(argv[4]));
            if (!file.open(QIODevice::WriteOnly) || file.write(seeded.text.toUtf8()) < 0)
                return 1;
        }
        return seeded.made ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "seed_library: %s\n", e.what());
        return 1;
    }
}
