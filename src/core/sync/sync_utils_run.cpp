// One whole-library sync run: covers, the push of every pending row and the apply of the reply.
#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_dao.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/event/event_bus.h"
#include "core/http/api.h"
#include "core/http/network_utils.h"
#include "core/sync/sync_run_steps.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/time_utils.h"
#include "core/utils/toast_utils.h"

#include <QDebug>
#include <QImageReader>
#include <QSet>
#include <stdexcept>

namespace {

bool isHttp(const QString &value)
{
    return value.startsWith(QLatin1String("http"));
}

// Changes only the rows that pass the test: the list (shared with the rows read) is copied
// only when one does.
template <typename T, typename Test, typename Change>
void changeWhere(QList<T> &rows, Test test, Change change)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (test(rows.at(i)))
            change(rows[i]);
    }
}

// Step 4: uploads each local cover; a failed upload keeps the file and is tried next run.
QCoro::Task<> uploadCovers(quint64 session, bool showToast)
{
    const QList<Book> books = co_await BookHelper::queryAll();
    for (const Book &book : books) {
        if (!UserUtils::isSession(session))
            throw SyncRunSteps::SignedOut{};
        if (book.cover.isEmpty() || isHttp(book.cover))
            continue;
        // Only a picture inside our own cover folder is ever read or uploaded (for a library
        // moved from elsewhere, the cover of that name here).
        const QString file = BookHelper::localCoverFile(book.cover);
        if (file.isEmpty() || !QImageReader(file).canRead())
            continue;
        const Result<QString> uploaded = co_await Api::uploadFile(file);
        if (!UserUtils::isSession(session))
            throw SyncRunSteps::SignedOut{};
        if (!uploaded.isSuccess()) {
            if (showToast)
                ToastUtils::show(QStringLiteral("封面同步失败：") + uploaded.msg);
            continue;
        }
        auto job = [id = book.id, from = book.cover, to = *uploaded.data](DbConnection &db) {
            // Only the cover changes, and only while it is still the uploaded file.
            return AppDb::bookDao()
                .changeStored(
                    db, id,
                    [&](Book &row) {
                        if (row.cover == from)
                            row.cover = to;
                    },
                    TimeUtils::now())
                .has_value();
        };
        if (co_await AppDb::run(std::move(job)))
            EventBusUtils::eventBus().fire(EventBookUpdate{book.id});
    }
}

// The rows a run read to push. Whichever way the run ends they are freed on the store thread:
// 10,000 pending chapters with 20,000 marker entries took 4–10 ms to free on the UI thread.
// The apply job takes them when the run gets that far.
class PendingRows final
{
public:
    explicit PendingRows(SyncFrom rows)
        : m_rows(std::move(rows))
    {}
    ~PendingRows()
    {
        if (m_held)
            AppDb::release(std::move(m_rows));
    }
    PendingRows(const PendingRows &) = delete;
    PendingRows &operator=(const PendingRows &) = delete;

    SyncFrom take()
    {
        m_held = false;
        return std::move(m_rows);
    }

private:
    SyncFrom m_rows;
    bool m_held = true;
};

} // namespace

// Step 5: the pending rows and every row's marker entry, read in one job so they agree.
SyncFrom SyncRunSteps::readPending(DbConnection &db)
{
    SyncFrom from;
    SyncTableData &data = from.data;
    Syncs &syncs = from.syncs;
    data.groups = AppDb::groupDao().querySyncData(db);
    data.books = AppDb::bookDao().querySyncData(db);
    data.volumes = AppDb::volumeDao().querySyncData(db);
    data.articles = AppDb::articleDao().querySyncData(db);
    data.recycles = AppDb::recycleDao().querySyncData(db);
    data.stats = AppDb::statDao().querySyncData(db);
    syncs.groupSyncs = AppDb::groupDao().querySyncs(db);
    syncs.bookSyncs = AppDb::bookDao().querySyncs(db);
    syncs.volumeSyncs = AppDb::volumeDao().querySyncs(db);
    syncs.articleSyncs = AppDb::articleDao().querySyncs(db);
    syncs.recycleSyncs = AppDb::recycleDao().querySyncs(db);
    syncs.statSyncs = AppDb::statDao().querySyncs(db);
    return from;
}

// Step 6, in the copy that is sent only: deleted texts go empty, and a cover that is still a
// local file (its upload failed, or it names a file of another machine) goes as "".
SyncFrom SyncRunSteps::sentCopy(SyncFrom from)
{
    changeWhere(
        from.data.articles,
        [](const Article &row) { return row.sync == SyncMark::del() && !row.text.isEmpty(); },
        [](Article &row) { row.text.clear(); });
    changeWhere(
        from.data.recycles,
        [](const Recycle &row) { return row.sync == SyncMark::del() && !row.text.isEmpty(); },
        [](Recycle &row) { row.text.clear(); });
    changeWhere(
        from.data.books, [](const Book &row) { return !row.cover.isEmpty() && !isHttp(row.cover); },
        [](Book &row) { row.cover.clear(); });
    return from;
}

SyncRunSteps::Outgoing SyncRunSteps::readOutgoing(DbConnection &db)
{
    Outgoing outgoing;
    outgoing.pending = readPending(db);
    outgoing.sent = sentCopy(outgoing.pending);
    return outgoing;
}

void SyncRunSteps::keepChangedArticles(DbConnection &db, const QList<Article> &pushed,
                                       const QList<Article> &reply, qint64 now, Applied &applied)
{
    QSet<QString> changedHere;
    for (const Article &row : pushed) {
        if (row.sync == SyncMark::add() || row.sync == SyncMark::update())
            changedHere.insert(row.id);
    }
    if (changedHere.isEmpty())
        return;
    for (const Article &row : reply) {
        if (row.sync != SyncMark::del() || !changedHere.contains(row.id))
            continue;
        // Only a row the apply removes: one changed again since the push stays anyway.
        const std::optional<Article> stored = AppDb::articleDao().query(db, row.id);
        if (!stored || !stored->sync.isEmpty())
            continue;
        ArticleHelper::moveToRecycleBin(db, *stored, ArticleHelper::bookNameOf(db, stored->bookId),
                                        now);
        applied.keptIds.append(stored->id);
        applied.keptNames.append(stored->name);
    }
}

// Steps 9 and 10 as one job, one transaction: the pushed rows' markers, then the reply's rows.
// Any failure rolls both back. A deletion from elsewhere of an article changed here keeps its
// text in the recycle bin: the service had not seen those words when it removed it.
SyncRunSteps::Applied SyncRunSteps::applyReply(DbConnection &db, quint64 session,
                                               const SyncTableData &pushed,
                                               const SyncTableData &reply, qint64 now)
{
    if (!UserUtils::isSession(session))
        throw SyncRunSteps::SignedOut{};
    Applied applied;
    db.transaction([&] {
        SyncHelper::resetSync(db, AppDb::groupDao(), pushed.groups);
        SyncHelper::resetSync(db, AppDb::bookDao(), pushed.books);
        SyncHelper::resetSync(db, AppDb::volumeDao(), pushed.volumes);
        SyncHelper::resetSync(db, AppDb::articleDao(), pushed.articles);
        SyncHelper::resetSync(db, AppDb::recycleDao(), pushed.recycles);
        SyncHelper::resetSync(db, AppDb::statDao(), pushed.stats);
        SyncHelper::syncToLocal(db, AppDb::groupDao(), reply.groups, now);
        SyncHelper::syncToLocal(db, AppDb::bookDao(), reply.books, now);
        SyncHelper::syncToLocal(db, AppDb::volumeDao(), reply.volumes, now);
        keepChangedArticles(db, pushed.articles, reply.articles, now, applied);
        SyncHelper::syncToLocal(db, AppDb::articleDao(), reply.articles, now);
        SyncHelper::syncToLocal(db, AppDb::recycleDao(), reply.recycles, now);
        SyncHelper::syncToLocal(db, AppDb::statDao(), reply.stats, now);
        if (!UserUtils::isSession(session))
            throw SyncRunSteps::SignedOut{};
    });
    applied.stillPending = SyncHelper::checkDbNeedPush(db);
    return applied;
}

QCoro::Task<SyncResult> SyncUtils::_doSyncAll(bool showToast)
{
    const auto toast = [showToast](const QString &text) {
        if (showToast)
            ToastUtils::show(text);
    };
    const QString notSignedIn = QStringLiteral("请先登录");
    if (!UserUtils::hasLogin()) {
        toast(notSignedIn);
        co_return SyncResult{false, notSignedIn};
    }
    const quint64 session = UserUtils::session();
    isSyncing().set(true);
    struct SyncingFlag
    {
        ~SyncingFlag() { SyncUtils::isSyncing().set(false); }
    } syncingFlag;

    try {
        if (!NetworkUtils::isConnected()) {
            co_await clockWait(offlineDelayMs);
            toast(QStringLiteral("同步失败：无网络连接"));
            co_return SyncResult{false, QStringLiteral("无网络连接")};
        }
        co_await uploadCovers(session, showToast);

        auto read = [](DbConnection &db) {
            return SyncRunSteps::readOutgoing(db);
        };
        SyncRunSteps::Outgoing outgoing = co_await AppDb::run(std::move(read));
        PendingRows pending(std::move(outgoing.pending));
        if (!UserUtils::isSession(session))
            throw SyncRunSteps::SignedOut{};
        Result<SyncTableData> reply;
        {
            // The request's frames (and the future that read the reply) go before the apply
            // job, so the job holds the last copy of the rows and frees them on its thread.
            QCoro::Task<Result<SyncTableData>> request = Api::syncAll(std::move(outgoing.sent));
            reply = co_await std::move(request);
        }
        if (!UserUtils::isSession(session))
            throw SyncRunSteps::SignedOut{};
        if (!reply.isSuccess()) {
            toast(QStringLiteral("同步失败：") + reply.msg);
            co_return SyncResult{false, reply.msg};
        }

        // The pushed rows with every row's marker entry and the reply's rows move into the
        // job, so their tens of megabytes are freed on the store thread, not in a pause of the
        // window (the marker entries alone, one per row of the library, took about a
        // millisecond for 10,000 rows).
        auto apply = [session, pushed = pending.take(),
                      rows = std::move(*reply.data)](DbConnection &db) {
            return SyncRunSteps::applyReply(db, session, pushed.data, rows, TimeUtils::now());
        };
        const SyncRunSteps::Applied applied = co_await AppDb::run(std::move(apply));
        SyncNeed::isNeedSync().set(applied.stillPending);
        toast(QStringLiteral("同步成功"));
        EventBusUtils::eventBus().fire(EventSyncSuccess{applied.keptIds, applied.keptNames});
        unawaited(StatHelper::recordToday(0, 0, 0, 0));
        co_return SyncResult{true, QStringLiteral("同步成功")};
    } catch (const SyncRunSteps::SignedOut &) {
        // The writer signed out meanwhile: the run ends without a word and without a write.
        co_return SyncResult{false, notSignedIn};
    } catch (...) {
        const QString text = describeException(std::current_exception());
        qDebug().noquote() << QStringLiteral("同步异常：") + text;
        toast(QStringLiteral("同步失败：") + text);
        co_return SyncResult{false, text};
    }
}
