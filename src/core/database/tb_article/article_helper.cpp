#include "core/database/tb_article/article_helper.h"

#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_history/history_helper.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/database/tb_stat/running_input_cache.h"
#include "core/database/tb_stat/running_input_writer.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/utils/id_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/time_utils.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QHash>
#include <utility>

ArticleHelper::TextSave ArticleHelper::updateText(DbConnection &db, const QString &id,
                                                  const QString &text, const SaveInput &input,
                                                  qint64 now, StatRow statRow)
{
    const std::optional<StoredArticle> stored = AppDb::articleDao().queryStored(db, id);
    if (!stored) {
        TextSave result;
        result.gone = true;
        return result;
    }
    return updateText(db, *stored, text, input, now, statRow);
}

ArticleHelper::TextSave ArticleHelper::updateText(DbConnection &db, const StoredArticle &stored,
                                                  const QString &text, const SaveInput &input,
                                                  qint64 now, StatRow statRow)
{
    TextSave result;
    const Article &old = stored.article;
    const QString &id = old.id;

    HistoryHelper::checkAndInsert(db, false, id, stored.textUtf8, old.wordsNumText, old.wordsNumAll,
                                  now);

    const WordsBean counts = StringUtils::_countWords(text);
    const qint64 wordsNumText = counts.words;
    const qint64 wordsNumAll = counts.words + counts.symbols;
    const QByteArray utf8 = text.toUtf8();
    const bool same = utf8 == stored.textUtf8 && wordsNumText == old.wordsNumText &&
                      wordsNumAll == old.wordsNumAll;
    if (!same) {
        DbStatement write =
            db.prepare("UPDATE tb_article SET text = ?, wordsNumText = ?, wordsNumAll = ?, "
                       "updateTime = " QV_NEXT_UPDATE_TIME ", "
                       "sync = CASE WHEN IFNULL(sync, '') = '' THEN 'update' ELSE sync END "
                       "WHERE id = ? AND " QV_LIVE " RETURNING sync, updateTime");
        write.bindUtf8(1, utf8);
        write.bind(2, wordsNumText).bind(3, wordsNumAll).bind(4, now).bind(5, id);
        if (write.step()) {
            Article written = old;
            written.sync = write.text(0);
            written.updateTime = write.int64(1);
            written.text = text;
            written.wordsNumText = wordsNumText;
            written.wordsNumAll = wordsNumAll;
            result.written = std::move(written);
        }
        write.exec();
    } else {
        Article row = old;
        row.text = text;
        result.unchanged = std::move(row);
    }

    if (old.type == chapterType()) {
        const qint64 base =
            RunningInputCache::value(input.runningKey).value_or(input.runningStored);
        result.runningKey = input.runningKey;
        countInput(result, base,
                   input.steps.value_or(QList<CountStep>{
                       {wordsNumText - old.wordsNumText, wordsNumAll - old.wordsNumAll}}));
        if (statRow == StatRow::Record)
            StatHelper::recordToday(db, result.statText, result.statAll, 0, 0, input.deviceId, now);
    }
    return result;
}

void ArticleHelper::countInput(TextSave &result, qint64 base, const QList<CountStep> &steps)
{
    for (CountStep step : steps) {
        // A change beyond the limits (a paste, a cut) counts as zero.
        if (step.all > StatHelper::kMaxRise || step.all < -StatHelper::kMaxDrop)
            step = {};
        const std::optional<qint64> sum = StatHelper::addRunningInput(base, step.all);
        if (!sum)
            continue;
        base = *sum;
        result.runningInput = base;
        result.statText += step.text;
        result.statAll += step.all;
    }
}

ArticleHelper::TextSave ArticleHelper::saveText(DbConnection &db, const QString &id,
                                                const QString &text, const SaveInput &input,
                                                qint64 now)
{
    const TextSave save = db.transaction([&] { return updateText(db, id, text, input, now); });
    commitTextSave(save);
    return save;
}

void ArticleHelper::commitTextSave(const TextSave &save)
{
    if (save.runningInput)
        RunningInputCache::remember(save.runningKey, *save.runningInput);
}

ArticleHelper::DocumentAnswer ArticleHelper::saveDocument(DbConnection &db, const QString &id,
                                                          const DocumentSave &save,
                                                          const SaveInput &input, qint64 now,
                                                          TextSave *textSave)
{
    using Outcome = DocumentAnswer::Outcome;
    std::optional<StoredArticle> stored = AppDb::articleDao().queryStored(db, id);
    if (!stored)
        return {Outcome::Gone, std::nullopt};
    if (stored->article.updateTime != save.baseUpdateTime) {
        // Written since the document last saw it: the document carries its edits into this
        // row and saves again; nothing it did not see is overwritten.
        Article newer = std::move(stored->article);
        newer.text = QString::fromUtf8(stored->textUtf8);
        return {Outcome::Refused, std::move(newer)};
    }
    return db.transaction([&]() -> DocumentAnswer {
        Article row = stored->article;
        if (save.name && *save.name != row.name) {
            DbStatement write =
                db.prepare("UPDATE tb_article SET name = ?, updateTime = " QV_NEXT_UPDATE_TIME ", "
                           "sync = CASE WHEN IFNULL(sync, '') = '' THEN 'update' ELSE sync END "
                           "WHERE id = ? AND " QV_LIVE " RETURNING sync, updateTime");
            write.bind(1, *save.name).bind(2, now).bind(3, id);
            if (!write.step())
                return {Outcome::Gone, std::nullopt};
            row.name = *save.name;
            row.sync = write.text(0);
            row.updateTime = write.int64(1);
            write.exec();
            stored->article = row;
        }
        if (save.text) {
            SaveInput textInput = input;
            textInput.steps = save.steps;
            TextSave written = updateText(db, *stored, *save.text, textInput, now);
            row = written.written ? *written.written : *written.unchanged;
            if (textSave)
                *textSave = std::move(written);
        }
        return {Outcome::Saved, std::move(row)};
    });
}

ArticleHelper::Change ArticleHelper::update(DbConnection &db, const Article &article, qint64 now)
{
    return change(
        db, article.id,
        [&article](Article &row) {
            const bool stale = article.updateTime < row.updateTime;
            Article merged = article;
            if (stale) {
                merged.text = row.text;
                merged.wordsNumText = row.wordsNumText;
                merged.wordsNumAll = row.wordsNumAll;
            }
            merged.sync = row.sync;
            merged.updateTime = row.updateTime;
            row = merged;
        },
        now);
}

std::optional<Article> ArticleHelper::insert(DbConnection &db, const QString &type,
                                             const QString &name, const QString &bookId,
                                             const QString &volumeId, qint64 now)
{
    const ArticleDao &dao = AppDb::articleDao();
    Article article;
    article.markNew(now);
    article.name = name;
    article.type = type;
    article.brief = QString(QLatin1String(""));
    article.bookId = bookId;
    article.volumeId = volumeId;
    article.text = newArticleText();
    article.seq = dao.queryMaxSeq(db) + 1;
    return dao.insertAndQuery(db, article);
}

void ArticleHelper::remove(DbConnection &db, const Article &article, const QString &deviceId,
                           qint64 now)
{
    const ArticleDao &dao = AppDb::articleDao();
    // The bin keeps the text as stored: the caller's copy may predate the latest save.
    const std::optional<Article> stored = dao.query(db, article.id);
    const Article &copy = stored ? *stored : article;
    moveToRecycleBin(db, copy, bookNameOf(db, copy.bookId), now);
    StatHelper::recordToday(db, 0, 0, 0, 0, deviceId, now);
}

void ArticleHelper::moveToRecycleBin(DbConnection &db, const Article &stored,
                                     const QString &bookName, qint64 now)
{
    HistoryHelper::deleteAllOf(db, stored.id, now);
    SyncHelper::deleteTableRecord(db, AppDb::articleDao(), stored.id, now);
    RecycleHelper::insert(db, stored, bookName, now);
}

QString ArticleHelper::bookNameOf(DbConnection &db, const QString &bookId)
{
    const std::optional<Book> book = AppDb::bookDao().query(db, bookId);
    return book ? book->name : QString(QLatin1String(""));
}

ArticleHelper::SaveInput ArticleHelper::saveInputFor(const QString &id)
{
    SaveInput input;
    input.deviceId = DeviceIdUtils::getDeviceId();
    input.runningKey = StatHelper::runningInputKey(TimeUtils::today(), id);
    input.runningStored = RunningInputWriter::value(input.runningKey, 0);
    return input;
}

void ArticleHelper::finishTextSave(const TextSave &save, bool fireEvent)
{
    if (save.runningInput)
        RunningInputWriter::put(save.runningKey, *save.runningInput);
    if (save.written) {
        if (fireEvent)
            EventBusUtils::eventBus().fire(EventArticleUpdate{*save.written});
        SyncNeed::modifySync(false);
    }
}

QCoro::Task<std::optional<Article>> ArticleHelper::queryById(QString id)
{
    auto job = [id](DbConnection &db) {
        return AppDb::articleDao().queryLive(db, id);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<QList<Article>> ArticleHelper::queryArticles(QString type, QString bookId,
                                                         QString volumeId)
{
    auto job = [=](DbConnection &db) {
        return AppDb::articleDao().queryArticles(db, type, bookId, volumeId);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<QList<SimpleArticle>> ArticleHelper::querySimpleArticles(QString type, QString bookId,
                                                                     QString volumeId)
{
    auto job = [=](DbConnection &db) {
        return AppDb::articleDao().querySimpleArticles(db, type, bookId, volumeId);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Article>>
ArticleHelper::insert(QString type, QString name, QString bookId, QString volumeId, bool fireEvent)
{
    auto job = [=](DbConnection &db) {
        return db.transaction(
            [&] { return insert(db, type, name, bookId, volumeId, TimeUtils::now()); });
    };
    std::optional<Article> stored = co_await AppDb::run(std::move(job));
    if (stored && fireEvent)
        EventBusUtils::eventBus().fire(EventArticleAdd{*stored});
    co_return stored;
}

QCoro::Task<std::optional<Article>> ArticleHelper::update(Article article, bool fireEvent)
{
    auto job = [article](DbConnection &db) {
        return db.transaction([&] { return update(db, article, TimeUtils::now()); });
    };
    const Change result = co_await AppDb::run(std::move(job));
    if (result.written) {
        if (fireEvent)
            EventBusUtils::eventBus().fire(EventArticleUpdate{*result.stored});
        SyncNeed::modifySync(false);
    }
    co_return result.stored;
}

QCoro::Task<WriteResult> ArticleHelper::updateTitle(QString id, QString name)
{
    auto job = [id, name](DbConnection &db) {
        return db.transaction([&] {
            return change(
                db, id, [&name](Article &row) { row.name = name; }, TimeUtils::now());
        });
    };
    const Change result = co_await AppDb::run(std::move(job));
    if (result.written) {
        EventBusUtils::eventBus().fire(EventArticleUpdate{*result.stored});
        SyncNeed::modifySync(false);
    }
    co_return result.result();
}

QCoro::Task<WriteResult> ArticleHelper::updateText(QString id, QString text)
{
    const SaveInput input = saveInputFor(id);
    auto job = [id, text, input](DbConnection &db) {
        return saveText(db, id, text, input, TimeUtils::now());
    };
    const TextSave save = co_await AppDb::run(std::move(job));
    finishTextSave(save, true);
    if (save.gone)
        co_return WriteResult::Gone;
    co_return save.written ? WriteResult::Written : WriteResult::Unchanged;
}

QCoro::Task<ArticleHelper::DocumentAnswer> ArticleHelper::saveDocument(QString id,
                                                                       DocumentSave save)
{
    struct Outcome
    {
        DocumentAnswer answer;
        TextSave text;
    };
    const SaveInput input = saveInputFor(id);
    const qint64 base = save.baseUpdateTime;
    auto job = [id, save = std::move(save), input](DbConnection &db) mutable {
        // The save works on a copy made here and lets go of the caller's text at once: as long
        // as anything shares the editor's buffer (this job, the row handed back), the editor's
        // next key copies the whole chapter on the UI thread to change it.
        if (save.text) {
            const QString shared = std::exchange(*save.text, QString());
            *save.text = shared.isEmpty() ? shared : QString(shared.unicode(), shared.size());
        }
        Outcome outcome;
        outcome.answer = saveDocument(db, id, save, input, TimeUtils::now(), &outcome.text);
        commitTextSave(outcome.text);
        return outcome;
    };
    Outcome outcome = co_await AppDb::run(std::move(job));
    const std::optional<Article> &row = outcome.answer.row;
    if (outcome.text.runningInput)
        RunningInputWriter::put(outcome.text.runningKey, *outcome.text.runningInput);
    if (outcome.answer.outcome == DocumentAnswer::Outcome::Saved && row &&
        row->updateTime != base) {
        EventBusUtils::eventBus().fire(EventArticleUpdate{*row});
        SyncNeed::modifySync(false);
    }
    co_return std::move(outcome.answer);
}

QCoro::Task<std::optional<Article>> ArticleHelper::moveToVolume(Article article, QString volumeId,
                                                                bool isFirst)
{
    auto job = [id = article.id, volumeId, isFirst](DbConnection &db) {
        return db.transaction([&] {
            const ArticleDao &dao = AppDb::articleDao();
            const qint64 seq = isFirst ? dao.queryMinSeq(db) - 1 : dao.queryMaxSeq(db) + 1;
            return change(
                db, id,
                [&](Article &row) {
                    row.volumeId = volumeId;
                    row.seq = seq;
                },
                TimeUtils::now());
        });
    };
    const Change result = co_await AppDb::run(std::move(job));
    if (!result.stored)
        co_return std::nullopt;
    EventBusUtils::eventBus().fire(EventMoveToVolume{*result.stored});
    SyncNeed::modifySync(true);
    co_return result.stored;
}

QCoro::Task<WriteResult> ArticleHelper::sort(QList<Article> articles)
{
    if (articles.isEmpty())
        co_return WriteResult::Unchanged;
    struct Placed
    {
        bool written = false;
        bool gone = false;
    };
    auto job = [articles](DbConnection &db) {
        return db.transaction([&] {
            Placed placed;
            const qint64 now = TimeUtils::now();
            for (qsizetype i = 0; i < articles.size(); ++i) {
                if (articles[i].seq == i)
                    continue;
                const Change one = change(
                    db, articles[i].id, [i](Article &row) { row.seq = i; }, now);
                placed.written |= one.written;
                placed.gone |= !one.stored;
            }
            return placed;
        });
    };
    const Placed placed = co_await AppDb::run(std::move(job));
    if (placed.written)
        SyncNeed::modifySync(false);
    EventBusUtils::eventBus().fire(
        EventArticleSort{articles.first().bookId, articles.first().type});
    if (placed.gone)
        co_return WriteResult::Gone;
    co_return placed.written ? WriteResult::Written : WriteResult::Unchanged;
}

QCoro::Task<> ArticleHelper::remove(Article article, bool fireEvent)
{
    const QString deviceId = DeviceIdUtils::getDeviceId();
    auto job = [article, deviceId](DbConnection &db) {
        db.transaction([&] { remove(db, article, deviceId, TimeUtils::now()); });
    };
    co_await AppDb::run(std::move(job));
    if (fireEvent)
        EventBusUtils::eventBus().fire(EventArticleDelete{article});
}

namespace {
// How many chapters' running inputs the replace across a book reads or writes on the UI thread
// before it lets the event loop run again.
constexpr int kInputBatch = 16;
} // namespace

QCoro::Task<ArticleHelper::BookReplace>
ArticleHelper::replaceWithBook(QString bookId, QString from, QString to, QSet<QString> skipped)
{
    // An empty search text would match everywhere; replacing it is never meant.
    if (from.isEmpty())
        co_return BookReplace{};
    auto listJob = [bookId](DbConnection &db) {
        return AppDb::articleDao().querySimpleArticlesOfBook(db, chapterType(), bookId);
    };
    // The chapters' running inputs of the day live in the key-value store, which the UI
    // thread reads.
    QHash<QString, SaveInput> inputs;
    int read = 0;
    for (const SimpleArticle &listed : co_await AppDb::run(std::move(listJob))) {
        inputs.insert(listed.id, saveInputFor(listed.id));
        if (++read % kInputBatch == 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    const QString deviceId = DeviceIdUtils::getDeviceId();

    struct Outcome
    {
        BookReplace counts;
        QList<TextSave> saves;
        bool titleWritten = false;
    };
    // One job and one transaction, on the texts as stored when it runs: a save issued before
    // it is replaced too, none can slip in between two chapters.
    auto job = [bookId, from, to, inputs = std::move(inputs), deviceId,
                skipped = std::move(skipped)](DbConnection &db) {
        Outcome outcome = db.transaction([&] {
            Outcome result;
            const qint64 now = TimeUtils::now();
            qint64 statText = 0;
            qint64 statAll = 0;
            bool countedChapter = false;
            for (const Article &stored : AppDb::articleDao().queryArticlesNoOrder(db, bookId)) {
                if (skipped.contains(stored.id))
                    continue;
                if (stored.name.contains(from)) {
                    QString name = stored.name;
                    name.replace(from, to);
                    const Change renamed = change(
                        db, stored.id, [&name](Article &row) { row.name = name; }, now);
                    if (renamed.written) {
                        ++result.counts.names;
                        result.titleWritten = true;
                    }
                }
                if (!stored.text.contains(from))
                    continue;
                QString text = stored.text;
                text.replace(from, to);
                SaveInput input = inputs.value(stored.id);
                input.deviceId = deviceId;
                if (input.runningKey.isEmpty())
                    input.runningKey = StatHelper::runningInputKey(TimeUtils::today(), stored.id);
                TextSave save = updateText(db, stored.id, text, input, now, StatRow::Defer);
                if (save.written)
                    ++result.counts.texts;
                countedChapter = countedChapter || stored.type == chapterType();
                statText += save.statText;
                statAll += save.statAll;
                result.saves << std::move(save);
            }
            if (countedChapter)
                StatHelper::recordToday(db, statText, statAll, 0, 0, deviceId, now);
            return result;
        });
        for (const TextSave &save : std::as_const(outcome.saves))
            commitTextSave(save);
        return outcome;
    };
    Outcome outcome = co_await AppDb::run(std::move(job));
    // The day's running inputs go to the key-value store in small batches (each write goes
    // through to its file at once), so a book of thousands of chapters never holds the UI
    // thread for long.
    for (int i = 0; i < outcome.saves.size(); ++i) {
        finishTextSave(outcome.saves[i], false);
        if ((i + 1) % kInputBatch == 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    if (outcome.counts.names + outcome.counts.texts > 0) {
        EventBusUtils::eventBus().fire(EventArticleReplace{bookId});
        SyncNeed::modifySync(false);
    }
    co_return outcome.counts;
}

QCoro::Task<qint64> ArticleHelper::queryBookWords(QString bookId, bool onlyText)
{
    auto job = [bookId, onlyText](DbConnection &db) {
        return AppDb::articleDao().queryWordsOfBookBySetting(db, bookId, onlyText);
    };
    co_return co_await AppDb::run(std::move(job));
}

QString ArticleHelper::snippetOf(const QString &text, const QString &key)
{
    const qsizetype at = text.indexOf(key);
    QString snippet;
    if (at < 0)
        snippet = text.left(50);
    else
        snippet = QStringLiteral("…") + key + text.mid(at + key.size(), 50);
    snippet.replace(u'\r', u' ');
    snippet.replace(u'\n', u' ');
    return snippet;
}

QCoro::Task<QList<ArticleSearchResult>> ArticleHelper::searchKey(std::optional<QString> bookId,
                                                                 QString key, QString type)
{
    auto job = [bookId, key, type](DbConnection &db) {
        QList<ArticleSearchResult> results;
        QHash<QString, QString> bookNames;
        QHash<QString, QString> volumeNames;
        for (const Article &article : AppDb::articleDao().searchKey(db, bookId, key, type)) {
            ArticleSearchResult hit;
            hit.bookId = article.bookId;
            if (!bookNames.contains(article.bookId)) {
                bookNames.insert(article.bookId, ArticleHelper::bookNameOf(db, article.bookId));
            }
            hit.bookName = bookNames.value(article.bookId);
            if (!article.volumeId.isEmpty()) {
                if (!volumeNames.contains(article.volumeId)) {
                    const std::optional<Volume> volume =
                        AppDb::volumeDao().query(db, article.volumeId);
                    volumeNames.insert(article.volumeId, volume ? volume->name : QString());
                }
                hit.volumeName = volumeNames.value(article.volumeId);
            }
            hit.articleId = article.id;
            hit.articleName = article.name;
            hit.snippet = snippetOf(article.text, key);
            results.append(hit);
        }
        return results;
    };
    co_return co_await AppDb::run(std::move(job));
}

QString ArticleHelper::getTypeStr(const QString &type)
{
    if (type == QLatin1String("chapter"))
        return QStringLiteral("章节");
    if (type == QLatin1String("relate"))
        return QStringLiteral("相关");
    if (type == QLatin1String("note"))
        return QStringLiteral("笔记");
    return QString(QLatin1String(""));
}

QString ArticleHelper::queryArticleInfo(const Article &article)
{
    return getTypeStr(article.type) + QStringLiteral("名：") + article.name +
           QStringLiteral("\n总字数：") + QString::number(article.getWordsNumBySetting()) +
           QStringLiteral("字\n创建时间：") + TimeUtils::msToStr(article.createTime) +
           QStringLiteral("\n修改时间：") + TimeUtils::msToStr(article.updateTime);
}
