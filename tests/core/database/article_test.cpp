#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_history/history_dao.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_stat/running_input_writer.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/setting_keys.h"
#include "core/utils/async_utils.h"
#include "db_fixture.h"

#include <functional>

namespace {

class ArticleTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db([](DbConnection &c) {
            c.execScript("INSERT INTO tb_book (id, sync, createTime, updateTime, name, seq, "
                         "groupId) VALUES ('book', 'add', 1, 1, '长夜', 2, '')");
        });
        SyncNeed::isNeedSync().set(false);
    }
    Article chapter(const QString &name = QStringLiteral("第一章"),
                    const QString &volumeId = QString())
    {
        return *await(ArticleHelper::insert(QStringLiteral("chapter"), name, QStringLiteral("book"),
                                            volumeId, false));
    }
    // The row as stored, tombstones included.
    Article stored(const QString &id)
    {
        return db([id](DbConnection &c) { return AppDb::articleDao().query(c, id); }).value();
    }
    std::optional<Stat> todayRow()
    {
        const QList<Stat> rows =
            db([](DbConnection &c) { return AppDb::statDao().queryByDate(c, TimeUtils::today()); });
        return rows.isEmpty() ? std::nullopt : std::optional<Stat>(rows.first());
    }
    // n Chinese characters: n words, n words and symbols.
    static QString words(int n) { return QString(n, QChar(0x4E00)); }
};

} // namespace

TEST_F(ArticleTest, NewRowsTakeTheNextSeqOfTheWholeTable)
{
    const Volume first =
        *await(VolumeHelper::insert(QStringLiteral("第一卷"), QStringLiteral("book"), true));
    const Volume second =
        *await(VolumeHelper::insert(QStringLiteral("别的"), QStringLiteral("other"), false));
    EXPECT_EQ(first.seq, 1);
    EXPECT_EQ(second.seq, 2);
    EXPECT_EQ(first.sync, QStringLiteral("add"));
    const Article a = chapter();
    EXPECT_EQ(a.seq, 1);
    EXPECT_EQ(a.text, QStringLiteral("\u3000\u3000"));
    EXPECT_EQ(a.brief, QString());
    EXPECT_EQ(a.sync, QStringLiteral("add"));
    EXPECT_EQ(a.createTime, TimeUtils::now());
    EXPECT_EQ(eventsOf<EventVolumeAdd>().size(), 1u);
    EXPECT_TRUE(eventsOf<EventArticleAdd>().empty());
    EXPECT_FALSE(SyncNeed::isNeedSync().get());
}

TEST_F(ArticleTest, SavingTheSameTextWritesNothingButRefreshesToday)
{
    const Article a = chapter();
    await(ArticleHelper::updateText(a.id, QStringLiteral("你好")));
    clearEvents();
    SyncNeed::isNeedSync().set(false);
    const Article before = stored(a.id);
    db([](DbConnection &c) { c.execScript("DELETE FROM tb_stat"); });
    clock.advance(5000);
    await(ArticleHelper::updateText(a.id, QStringLiteral("你好")));
    EXPECT_EQ(stored(a.id), before);
    EXPECT_TRUE(eventsOf<EventArticleUpdate>().empty());
    EXPECT_FALSE(SyncNeed::isNeedSync().get());
    ASSERT_TRUE(todayRow());
    EXPECT_EQ(todayRow()->wordsAllTotal, 2);
}

// The editor keeps typing into the text it handed to a save. A row handed back that shares that
// buffer makes the editor's next key copy the whole chapter on the UI thread to change it.
TEST_F(ArticleTest, TheRowASaveHandsBackHoldsATextOfItsOwn)
{
    const Article a = chapter();
    qint64 base = a.updateTime;
    const QString id = a.id;
    // The first save writes the row, the second finds it unchanged.
    for (const char *kind : {"written", "unchanged"}) {
        const QString typed = QStringLiteral("夜色深沉，风雪扑面而来。").repeated(3);
        ArticleHelper::DocumentSave save;
        save.baseUpdateTime = base;
        save.text = typed;
        const ArticleHelper::DocumentAnswer answer = await(ArticleHelper::saveDocument(id, save));
        save = {};
        ASSERT_EQ(answer.outcome, ArticleHelper::DocumentAnswer::Outcome::Saved) << kind;
        const std::optional<Article> &row = answer.row;
        ASSERT_TRUE(row) << kind;
        EXPECT_EQ(row->text, typed) << kind;
        EXPECT_NE(row->text.constData(), typed.constData()) << kind;
        EXPECT_TRUE(typed.isDetached()) << kind;
        base = row->updateTime;
    }
}

// A document's save writes only on the row it was made on: a row changed since is answered, not
// overwritten; a missing or deleted article is gone; name and text go in one write.
TEST_F(ArticleTest, ADocumentSaveWritesOnlyOnTheRowItWasMadeOn)
{
    using Outcome = ArticleHelper::DocumentAnswer::Outcome;
    struct Case
    {
        const char *name;
        // Applied to the chapter before the save; answers the save's base.
        std::function<qint64(const Article &)> before;
        Outcome outcome;
        QString storedName;
        QString storedText;
    };
    const QString typedName = QStringLiteral("新章名");
    const QString typedText = QStringLiteral("写下的字");
    const QString newer = QStringLiteral("别处的字");
    const Case cases[] = {
        {"on the row it saw", [](const Article &a) { return a.updateTime; }, Outcome::Saved,
         typedName, typedText},
        {"on a row written since",
         [&](const Article &a) {
             (void)await(ArticleHelper::updateText(a.id, newer));
             return a.updateTime;
         },
         Outcome::Refused, QStringLiteral("第一章"), newer},
        {"on a deleted article",
         [this](const Article &a) {
             // Synced once, so the deletion leaves a tombstone.
             db([&a](DbConnection &c) {
                 c.prepare("UPDATE tb_article SET sync = '' WHERE id = ?1").bindAll(a.id).exec();
             });
             await(ArticleHelper::remove(a, false));
             return a.updateTime;
         },
         Outcome::Gone, QStringLiteral("第一章"), ArticleHelper::newArticleText()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Article a = chapter();
        ArticleHelper::DocumentSave save;
        save.baseUpdateTime = c.before(a);
        const Article beforeSave = stored(a.id);
        save.name = typedName;
        save.text = typedText;
        const ArticleHelper::DocumentAnswer answer = await(ArticleHelper::saveDocument(a.id, save));
        EXPECT_EQ(answer.outcome, c.outcome);
        const Article after = stored(a.id);
        EXPECT_EQ(after.name, c.storedName);
        EXPECT_EQ(after.text, c.storedText);
        switch (c.outcome) {
        case Outcome::Saved:
            ASSERT_TRUE(answer.row);
            EXPECT_EQ(answer.row->name, typedName);
            EXPECT_EQ(answer.row->text, typedText);
            EXPECT_EQ(answer.row->updateTime, after.updateTime);
            EXPECT_GT(after.updateTime, a.updateTime);
            break;
        case Outcome::Refused:
            // The newer row as stored, with its text, for the document to carry its edits into.
            ASSERT_TRUE(answer.row);
            EXPECT_EQ(answer.row->text, newer);
            EXPECT_EQ(answer.row->updateTime, beforeSave.updateTime);
            EXPECT_EQ(after.updateTime, beforeSave.updateTime);
            break;
        case Outcome::Gone:
            EXPECT_FALSE(answer.row);
            EXPECT_EQ(after.sync, QStringLiteral("del"));
            break;
        }
    }
}

TEST_F(ArticleTest, ASaveMarksTheRowFiresOnceAndRaisesTheFlag)
{
    const Article a = chapter();
    db([&a](DbConnection &c) {
        DbStatement s = c.prepare("UPDATE tb_article SET sync = '' WHERE id = ?");
        s.bind(1, a.id);
        s.exec();
    });
    clock.advance(1000);
    await(ArticleHelper::updateText(a.id, QStringLiteral("你好，world")));
    const Article after = stored(a.id);
    EXPECT_EQ(after.sync, QStringLiteral("update"));
    EXPECT_EQ(after.updateTime, TimeUtils::now());
    EXPECT_EQ(after.wordsNumText, 3);
    EXPECT_EQ(after.wordsNumAll, 4);
    const auto updates = eventsOf<EventArticleUpdate>();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front().article, after);
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
}

TEST_F(ArticleTest, TheDaysInputFollowsTheSaveDeltas)
{
    // previous words-and-symbols count, new count, running input before, then the input
    // booked today and the running input after.
    struct Case
    {
        int from;
        int to;
        qint64 running;
        qint64 booked;
        qint64 runningAfter;
    };
    const Case cases[] = {
        {0, 25, 0, 25, 25},   // +25 is taken
        {0, 31, 0, 0, 0},     // +31 is above the limit: nothing
        {0, 30, 0, 30, 30},   // +30 is the limit itself
        {20, 10, 15, -10, 5}, // -10 is taken while the running total stays >= 0
        {20, 9, 15, 0, 15},   // -11 is below the limit: nothing
        {20, 11, 8, 0, 8},    // -9 would bring the running total below 0: nothing
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        const Article a = chapter(QStringLiteral("章%1").arg(n++));
        if (c.from > 0)
            db([&](DbConnection &d) {
                DbStatement s = d.prepare("UPDATE tb_article SET text = ?, wordsNumText = ?, "
                                          "wordsNumAll = ? WHERE id = ?");
                s.bindAll(words(c.from), qint64(c.from), qint64(c.from), a.id);
                s.exec();
            });
        const QString key = SettingKeys::articleTodayInputKey(TimeUtils::today(), a.id);
        KvStore::putInt(key, c.running);
        db([](DbConnection &d) { d.execScript("DELETE FROM tb_stat"); });
        // The row of today starts with an input of 50, so a negative booking shows.
        await(StatHelper::recordToday(50, 50, 0, 0));
        await(ArticleHelper::updateText(a.id, words(c.to)));
        EXPECT_EQ(todayRow()->wordsAllInput, 50 + c.booked);
        EXPECT_EQ(todayRow()->wordsTxtInput, 50 + c.booked);
        EXPECT_EQ(RunningInputWriter::value(key, 0), c.runningAfter);
    }
}

TEST_F(ArticleTest, TwoSavesIssuedBackToBackNeverInterleave)
{
    const Article a = chapter();
    await(StatHelper::recordToday(0, 0, 0, 0));
    // Both saves are issued before either has run; each must see the other's result.
    auto first = ArticleHelper::updateText(a.id, words(10));
    auto second = ArticleHelper::updateText(a.id, words(20));
    await(std::move(first));
    await(std::move(second));
    const Article after = stored(a.id);
    EXPECT_EQ(after.text, words(20));
    EXPECT_EQ(after.wordsNumAll, 20);
    EXPECT_EQ(todayRow()->wordsAllInput, 20); // +10 then +10, not +10 and +20
    EXPECT_EQ(
        RunningInputWriter::value(SettingKeys::articleTodayInputKey(TimeUtils::today(), a.id), 0),
        20);
    EXPECT_EQ(eventsOf<EventArticleUpdate>().size(), 2u);
}

TEST_F(ArticleTest, AStaleCopyNeverOverwritesANewerText)
{
    const Article copy = chapter(); // e.g. the catalog's copy
    clock.advance(1000);
    await(ArticleHelper::updateText(copy.id, QStringLiteral("新写的正文")));
    clock.advance(1000);
    Article renamed = copy;
    renamed.name = QStringLiteral("改名");
    const std::optional<Article> result = await(ArticleHelper::update(renamed, true));
    ASSERT_TRUE(result);
    const Article after = stored(copy.id);
    EXPECT_EQ(after.name, QStringLiteral("改名"));
    EXPECT_EQ(after.text, QStringLiteral("新写的正文"));
    EXPECT_EQ(after.wordsNumAll, 5);
    EXPECT_EQ(*result, after);

    // Nor does it revive a tombstone.
    db([&](DbConnection &c) {
        DbStatement s = c.prepare("UPDATE tb_article SET sync = 'del' WHERE id = ?");
        s.bind(1, copy.id);
        s.exec();
    });
    renamed.name = QStringLiteral("再改");
    await(ArticleHelper::update(renamed, false));
    EXPECT_EQ(stored(copy.id).sync, QStringLiteral("del"));
}

TEST_F(ArticleTest, RenamingToThePresentNameDoesNothing)
{
    const Article a = chapter();
    await(ArticleHelper::updateTitle(a.id, a.name));
    EXPECT_TRUE(eventsOf<EventArticleUpdate>().empty());
    EXPECT_FALSE(SyncNeed::isNeedSync().get());
    EXPECT_EQ(stored(a.id), a);
    await(ArticleHelper::updateTitle(a.id, QStringLiteral("新名")));
    EXPECT_EQ(eventsOf<EventArticleUpdate>().size(), 1u);
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
    // A missing id does nothing.
    await(ArticleHelper::updateTitle(QStringLiteral("missing"), QStringLiteral("x")));
    await(ArticleHelper::updateText(QStringLiteral("missing"), QStringLiteral("x")));
}

TEST_F(ArticleTest, SortingAndMoving)
{
    await(ArticleHelper::sort({}));
    await(VolumeHelper::sort({}));
    EXPECT_TRUE(eventsOf<EventArticleSort>().empty());
    EXPECT_EQ(eventsOf<EventVolumeSort>().size(), 1u);

    const Article a = chapter(QStringLiteral("a"));
    const Article b = chapter(QStringLiteral("b"));
    const Article c = chapter(QStringLiteral("c"));
    await(ArticleHelper::sort({c, a, b}));
    const QList<Article> order = await(
        ArticleHelper::queryArticles(QStringLiteral("chapter"), QStringLiteral("book"), QString()));
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order[0].id, c.id);
    EXPECT_EQ(order[0].seq, 0);
    EXPECT_EQ(order[2].seq, 2);
    const auto sorts = eventsOf<EventArticleSort>();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts.front().bookId, QStringLiteral("book"));
    EXPECT_EQ(sorts.front().type, QStringLiteral("chapter"));

    const Volume v =
        *await(VolumeHelper::insert(QStringLiteral("卷"), QStringLiteral("book"), false));
    const Article front = await(ArticleHelper::moveToVolume(b, v.id, true)).value();
    EXPECT_EQ(front.volumeId, v.id);
    EXPECT_EQ(front.seq, -1); // lowest of the table (0) minus 1
    const Article last = await(ArticleHelper::moveToVolume(a, v.id)).value();
    EXPECT_EQ(last.seq, 2); // highest of the table (a: 1) plus 1
    EXPECT_EQ(eventsOf<EventMoveToVolume>().size(), 2u);
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
}

TEST_F(ArticleTest, DeletingAVolumeSendsItsChaptersToTheBin)
{
    const Volume v =
        *await(VolumeHelper::insert(QStringLiteral("卷"), QStringLiteral("book"), false));
    const Article one = chapter(QStringLiteral("一"), v.id);
    const Article two = chapter(QStringLiteral("二"), v.id);
    db([&two](DbConnection &c) {
        DbStatement s = c.prepare("UPDATE tb_article SET sync = '' WHERE id = ?");
        s.bind(1, two.id);
        s.exec();
    });
    await(ArticleHelper::updateText(one.id, QStringLiteral("正文")));
    clock.advance(180'000);
    await(ArticleHelper::updateText(one.id, QStringLiteral("正文二"))); // one snapshot
    ASSERT_EQ(await(HistoryHelper::queryList(one.id)).size(), 1);
    clearEvents();

    await(VolumeHelper::remove(v, true));
    EXPECT_FALSE(await(ArticleHelper::queryById(one.id))); // never synced: gone
    EXPECT_EQ(stored(two.id).sync, QStringLiteral("del")); // synced: a tombstone
    EXPECT_FALSE(await(VolumeHelper::queryById(v.id)));    // "add": removed outright
    EXPECT_TRUE(await(HistoryHelper::queryList(one.id)).isEmpty());
    const QList<Recycle> bin =
        db([](DbConnection &c) { return AppDb::recycleDao().queryList(c, 0); });
    ASSERT_EQ(bin.size(), 2);
    QStringList names;
    for (const Recycle &entry : bin) {
        EXPECT_EQ(entry.bookName, QStringLiteral("长夜"));
        EXPECT_EQ(entry.sync, QStringLiteral("add"));
        names.append(entry.name);
    }
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_TRUE(eventsOf<EventArticleDelete>().empty());
    const auto deletes = eventsOf<EventVolumeDelete>();
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().bookId, QStringLiteral("book"));
}

TEST_F(ArticleTest, TheBinKeepsTheStoredTextNotAStaleCopy)
{
    const Article copy = chapter();
    await(ArticleHelper::updateText(copy.id, QStringLiteral("最新的正文")));
    await(ArticleHelper::remove(copy, true));
    const QList<Recycle> bin =
        db([](DbConnection &c) { return AppDb::recycleDao().queryList(c, 0); });
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(bin.first().text, QStringLiteral("最新的正文"));
    EXPECT_EQ(bin.first().wordsNumAll, 5);
    EXPECT_FALSE(await(ArticleHelper::queryById(copy.id)));
    EXPECT_EQ(eventsOf<EventArticleDelete>().size(), 1u);
}

TEST_F(ArticleTest, ReplacingAcrossTheBook)
{
    const Article a = chapter(QStringLiteral("猫的故事"));
    await(ArticleHelper::updateText(a.id, QStringLiteral("一只猫和另一只猫")));
    clearEvents();
    await(ArticleHelper::replaceWithBook(QStringLiteral("book"), QString(), QStringLiteral("狗")));
    EXPECT_EQ(stored(a.id).text, QStringLiteral("一只猫和另一只猫"));
    EXPECT_TRUE(eventsOf<EventArticleUpdate>().empty());
    EXPECT_TRUE(eventsOf<EventArticleReplace>().empty());

    const ArticleHelper::BookReplace counts = await(ArticleHelper::replaceWithBook(
        QStringLiteral("book"), QStringLiteral("猫"), QStringLiteral("狗")));
    EXPECT_EQ(counts.names, 1);
    EXPECT_EQ(counts.texts, 1);
    EXPECT_EQ(stored(a.id).name, QStringLiteral("狗的故事"));
    EXPECT_EQ(stored(a.id).text, QStringLiteral("一只狗和另一只狗"));
    // One event for the whole book, none per article.
    EXPECT_TRUE(eventsOf<EventArticleUpdate>().empty());
    ASSERT_EQ(eventsOf<EventArticleReplace>().size(), 1u);
    EXPECT_EQ(eventsOf<EventArticleReplace>().front().bookId, QStringLiteral("book"));
}

// "替换全书" matches exactly and case-sensitively: replacing "Li" leaves "li", "LI" and "lI"
// as they are, and an article holding only those is not written at all.
TEST_F(ArticleTest, ReplacingAcrossTheBookMatchesLettersCaseSensitively)
{
    const Article exact = chapter(QStringLiteral("Li与li的来信"));
    await(ArticleHelper::updateText(exact.id, QStringLiteral("Li说：li、LI、lI都不是Li。")));
    const Article others = chapter(QStringLiteral("LI与li"));
    await(ArticleHelper::updateText(others.id, QStringLiteral("li和LI，还有lI")));
    const qint64 othersTime = stored(others.id).updateTime;
    clock.advance(1000);

    const ArticleHelper::BookReplace counts = await(ArticleHelper::replaceWithBook(
        QStringLiteral("book"), QStringLiteral("Li"), QStringLiteral("李")));
    EXPECT_EQ(counts.names, 1);
    EXPECT_EQ(counts.texts, 1);
    EXPECT_EQ(stored(exact.id).name, QStringLiteral("李与li的来信"));
    EXPECT_EQ(stored(exact.id).text, QStringLiteral("李说：li、LI、lI都不是李。"));
    EXPECT_EQ(stored(others.id).name, QStringLiteral("LI与li"));
    EXPECT_EQ(stored(others.id).text, QStringLiteral("li和LI，还有lI"));
    EXPECT_EQ(stored(others.id).updateTime, othersTime);
}

TEST_F(ArticleTest, ReplacingAcrossTheBookTouchesEveryLiveArticleAndNothingElse)
{
    const Volume volume =
        *await(VolumeHelper::insert(QStringLiteral("猫卷"), QStringLiteral("book"), true));
    const Article inVolume = chapter(QStringLiteral("第一章"), volume.id);
    const Article loose = chapter(QStringLiteral("第二章"));
    const Article note =
        *await(ArticleHelper::insert(QStringLiteral("relate"), QStringLiteral("猫的设定"),
                                     QStringLiteral("book"), QString(), false));
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_book (id, sync, createTime, updateTime, name, seq, groupId) "
                     "VALUES ('other', 'add', 1, 1, '猫书', 3, '')");
    });
    const Article elsewhere =
        *await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("猫"),
                                     QStringLiteral("other"), QString(), false));
    await(ArticleHelper::updateText(inVolume.id, QStringLiteral("猫猫猫")));
    await(ArticleHelper::updateText(loose.id, QStringLiteral("没有")));
    await(ArticleHelper::updateText(note.id, QStringLiteral("aaa猫")));
    await(ArticleHelper::updateText(elsewhere.id, QStringLiteral("猫")));
    // A save issued right before the replace is replaced too: the store runs jobs in order.
    unawaited(ArticleHelper::updateText(loose.id, QStringLiteral("一只猫")));
    clock.advance(60 * 60 * 1000); // past the snapshot interval
    const ArticleHelper::BookReplace counts = await(ArticleHelper::replaceWithBook(
        QStringLiteral("book"), QStringLiteral("猫猫"), QStringLiteral("狗")));
    EXPECT_EQ(counts.texts, 1);
    // Left to right without overlaps: 猫猫猫 holds one match.
    EXPECT_EQ(stored(inVolume.id).text, QStringLiteral("狗猫"));

    await(ArticleHelper::replaceWithBook(QStringLiteral("book"), QStringLiteral("猫"),
                                         QStringLiteral("")));
    EXPECT_EQ(stored(inVolume.id).text, QStringLiteral("狗"));
    EXPECT_EQ(stored(loose.id).text, QStringLiteral("一只"));
    EXPECT_EQ(stored(note.id).name, QStringLiteral("的设定"));
    EXPECT_EQ(stored(note.id).text, QStringLiteral("aaa"));
    EXPECT_EQ(stored(inVolume.id).wordsNumText, 1);
    EXPECT_EQ(stored(inVolume.id).sync, QStringLiteral("add"));
    // Book and volume names, and other books, stay.
    EXPECT_EQ(stored(elsewhere.id).text, QStringLiteral("猫"));
    EXPECT_EQ(await(VolumeHelper::queryById(volume.id))->name, QStringLiteral("猫卷"));
    const QList<History> snapshots =
        db([id = inVolume.id](DbConnection &c) { return AppDb::historyDao().queryList(c, id); });
    EXPECT_FALSE(snapshots.isEmpty());
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
}

TEST_F(ArticleTest, SearchSnippets)
{
    const Article inName = chapter(QStringLiteral("钥匙"));
    const QString longText = QString(60, QChar(u'文'));
    await(ArticleHelper::updateText(inName.id, longText));
    const Article inText = chapter(QStringLiteral("二"));
    await(ArticleHelper::updateText(inText.id, QStringLiteral("前面\r\n钥匙0123456789")));
    const Article quote = chapter(QStringLiteral("it's"));

    auto search = [](const QString &key) {
        return await(
            ArticleHelper::searchKey(QStringLiteral("book"), key, QStringLiteral("chapter")));
    };
    QList<ArticleSearchResult> hits = search(QStringLiteral("钥匙"));
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].articleId, inName.id);
    EXPECT_EQ(hits[0].snippet, longText.left(50));
    EXPECT_EQ(hits[0].bookName, QStringLiteral("长夜"));
    EXPECT_EQ(hits[1].snippet, QStringLiteral("…钥匙0123456789"));
    EXPECT_EQ(ArticleHelper::snippetOf(QStringLiteral("a\nb"), QStringLiteral("x")),
              QStringLiteral("a b"));
    hits = search(QStringLiteral("t's"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].articleId, quote.id);
    EXPECT_EQ(await(ArticleHelper::searchKey(std::nullopt, QStringLiteral("IT'S"),
                                             QStringLiteral("chapter")))
                  .size(),
              1);
}

TEST_F(ArticleTest, InfoTexts)
{
    Article a = chapter();
    await(ArticleHelper::updateText(a.id, QStringLiteral("你好，world")));
    a = stored(a.id);
    const QString info = ArticleHelper::queryArticleInfo(a);
    EXPECT_EQ(info, QStringLiteral("章节名：第一章\n总字数：4字\n创建时间：2026-03-10 12:00:00\n"
                                   "修改时间：2026-03-10 12:00:00"));
    EXPECT_EQ(ArticleHelper::getTypeStr(QStringLiteral("relate")), QStringLiteral("相关"));
    EXPECT_EQ(ArticleHelper::getTypeStr(QStringLiteral("x")), QString());
    const Volume v =
        *await(VolumeHelper::insert(QStringLiteral("卷"), QStringLiteral("book"), false));
    EXPECT_EQ(await(VolumeHelper::queryVolumeInfo(v)),
              QStringLiteral("分卷名：卷\n章节数：0章\n总字数：0字\n创建时间：2026-03-10 "
                             "12:00:00\n修改时间：2026-03-10 12:00:00"));
}

TEST_F(ArticleTest, AGoneChapterTakesNoWriteNoEventAndNoFlag)
{
    // Every write of a chapter a screen may still hold, after the chapter went: true when it
    // reports "gone".
    struct Case
    {
        const char *name;
        std::function<bool(const Article &)> write;
    };
    const Volume v =
        *await(VolumeHelper::insert(QStringLiteral("卷"), QStringLiteral("book"), false));
    const Case cases[] = {
        {"text save",
         [](const Article &a) {
             return await(ArticleHelper::updateText(a.id, QStringLiteral("删除后打的字"))) ==
                    WriteResult::Gone;
         }},
        {"title",
         [](const Article &a) {
             return await(ArticleHelper::updateTitle(a.id, QStringLiteral("新名"))) ==
                    WriteResult::Gone;
         }},
        {"change with a copy",
         [](Article a) {
             a.name = QStringLiteral("新名");
             a.text = QStringLiteral("删除后打的字");
             a.updateTime += 1000;
             return !await(ArticleHelper::update(a, true)).has_value();
         }},
        {"move",
         [&v](const Article &a) {
             return !await(ArticleHelper::moveToVolume(a, v.id)).has_value();
         }},
        {"sort",
         [](Article a) {
             a.seq = 7;
             return await(ArticleHelper::sort({a})) == WriteResult::Gone;
         }},
    };
    for (const bool synced : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (synced ? ", tombstone" : ", removed"));
            const Article a = chapter();
            if (synced) {
                db([&a](DbConnection &d) {
                    DbStatement s = d.prepare("UPDATE tb_article SET sync = '' WHERE id = ?");
                    s.bind(1, a.id);
                    s.exec();
                });
            }
            await(ArticleHelper::remove(a, false));
            const std::optional<Article> before =
                db([&a](DbConnection &d) { return AppDb::articleDao().query(d, a.id); });
            ASSERT_EQ(before.has_value(), synced);
            clearEvents();
            SyncNeed::isNeedSync().set(false);
            clock.advance(180'000);

            EXPECT_TRUE(c.write(a));
            EXPECT_FALSE(await(ArticleHelper::queryById(a.id))); // missing for the screens
            const std::optional<Article> after =
                db([&a](DbConnection &d) { return AppDb::articleDao().query(d, a.id); });
            EXPECT_EQ(after, before); // nothing stored, the tombstone as it was
            EXPECT_TRUE(eventsOf<EventArticleUpdate>().empty());
            EXPECT_TRUE(eventsOf<EventMoveToVolume>().empty());
            EXPECT_FALSE(SyncNeed::isNeedSync().get());
            EXPECT_TRUE(await(HistoryHelper::queryList(a.id)).isEmpty());
        }
    }
}

TEST_F(ArticleTest, ATextSaveIsOneTransactionAndItsRunningInputCountsOnlyOnceCommitted)
{
    const Article a = chapter();
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(10))), WriteResult::Written);
    const QString key = StatHelper::runningInputKey(TimeUtils::today(), a.id);
    ASSERT_EQ(RunningInputWriter::value(key, -1), 10);
    const Stat day = todayRow().value();

    // The statistics write at the end of the save fails: the text written before it in the
    // same save must not stay, nor may its input count for the day.
    db([](DbConnection &c) {
        c.execScript("CREATE TRIGGER fail_stat BEFORE UPDATE ON tb_stat "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    });
    EXPECT_THROW(await(ArticleHelper::updateText(a.id, words(15))), DbError);
    EXPECT_EQ(stored(a.id).text, words(10));
    EXPECT_EQ(stored(a.id).wordsNumAll, 10);
    EXPECT_EQ(RunningInputWriter::value(key, -1), 10);
    EXPECT_EQ(todayRow().value(), day);

    // Once the store works again the next save counts from the committed input: 10 + 3.
    db([](DbConnection &c) { c.execScript("DROP TRIGGER fail_stat"); });
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(13))), WriteResult::Written);
    EXPECT_EQ(RunningInputWriter::value(key, -1), 13);
    EXPECT_EQ(todayRow()->wordsAllInput, 13);
}

TEST_F(ArticleTest, EmptyingTheLibraryForgetsTheDaysRunningInputs)
{
    Article a = chapter();
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(20))), WriteResult::Written);
    const QString key = StatHelper::runningInputKey(TimeUtils::today(), a.id);
    ASSERT_EQ(RunningInputWriter::value(key, -1), 20);
    await(AppDb::clearAllTables());
    // Emptying writes the pending value at once, so the sign-out's clearing of the key-value
    // store that follows finds it there.
    EXPECT_EQ(KvStore::getInt(key, -1), 20);
    // The key-value store is emptied with the library on sign-out; the same id comes back
    // with the next sync.
    KvStore::remove(key);
    db([&a](DbConnection &c) { AppDb::articleDao().insert(c, a); });
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(25))), WriteResult::Written);
    // A kept cache would give 20 + 25; the store's value (none) gives the 25 typed today.
    EXPECT_EQ(RunningInputWriter::value(key, -1), 25);
}

// A save on every pause in typing must not write the key-value store each time: the running
// input goes there at most once a second, the newest value winning, while every reader sees
// the newest value at once.
TEST_F(ArticleTest, FiftySavesInOneSecondWriteTheRunningInputOnceWithTheNewestValue)
{
    const Article a = chapter();
    const QString key = StatHelper::runningInputKey(TimeUtils::today(), a.id);
    for (int i = 1; i <= 50; ++i) {
        ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(i))), WriteResult::Written);
        EXPECT_EQ(RunningInputWriter::value(key, -1), i);
        EXPECT_EQ(KvStore::getInt(key, -1), -1) << "written at save " << i;
        clock.advance(19);
    }
    // 50 saves took 950 ms; the one write comes a second after the first save.
    clock.advance(49);
    EXPECT_EQ(KvStore::getInt(key, -1), -1);
    clock.advance(1);
    EXPECT_EQ(KvStore::getInt(key, -1), 50);
    EXPECT_EQ(todayRow()->wordsAllInput, 50);

    // The next save starts the next second's write; the counting goes on from 50.
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(53))), WriteResult::Written);
    EXPECT_EQ(RunningInputWriter::value(key, -1), 53);
    clock.advance(999);
    EXPECT_EQ(KvStore::getInt(key, -1), 50);
    clock.advance(1);
    EXPECT_EQ(KvStore::getInt(key, -1), 53);
}

TEST_F(ArticleTest, ClosingTheLibraryRightAfterASaveStoresItsRunningInput)
{
    const Article a = chapter();
    const QString key = StatHelper::runningInputKey(TimeUtils::today(), a.id);
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, words(7))), WriteResult::Written);
    // A save still queued when the close comes counts too.
    unawaited(ArticleHelper::updateText(a.id, words(12)));
    AppDb::shutdown();
    EXPECT_EQ(KvStore::getInt(key, -1), 12);
}
