// Makes a library for the start-up measurement: the agreement accepted and the given number of
// books on the shelf, each with its four notes as a book made on the shelf has.
//
//   seed_library <application-support folder> <books>
#include "core/database/app_db.h"
#include "core/database/tb_book/book_helper.h"
#include "core/setting/kv_store_database.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <cstdio>

namespace {
QCoro::Task<bool> seed(QString folder, int books)
{
    co_await AppDb::initAt(QDir(folder).filePath(AppDb::fileName()));
    for (int i = 1; i <= books; ++i) {
        const auto book = co_await BookHelper::insert(
            QStringLiteral("雾港%1").arg(i), QStringLiteral("写书人"), {}, {}, false, true, {});
        if (!book)
            co_return false;
    }
    co_return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed_library <application-support folder> <books>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    try {
        KvStoreDatabase::open(QDir(folder).filePath(QStringLiteral("kv_store")))
            ->put(QStringLiteral("isAgreeAgreement"), KvValue(true));
        const bool made = QCoro::waitFor(seed(folder, QString::fromLocal8Bit(argv[2]).toInt()));
        AppDb::shutdown();
        return made ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "seed_library: %s\n", e.what());
        return 1;
    }
}
