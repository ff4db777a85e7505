#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/shelf_helper.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_dao.h"
#include "core/database/tb_group/group_helper.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/quick_words_setting.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "db_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class ShelfTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        SyncNeed::isNeedSync().set(false);
    }
    Book book(const QString &name, const QString &groupId = QString(),
              const QString &author = QString())
    {
        return *await(
            BookHelper::insert(name, author, QString(), QString(), false, false, groupId));
    }
    Group group(const QString &name) { return *await(GroupHelper::insert(name)); }
    Book storedBook(const QString &id)
    {
        return *db([id](DbConnection &c) { return AppDb::bookDao().query(c, id); });
    }
    // The shelf's top level as "seq:title" entries.
    QStringList shelf()
    {
        QStringList out;
        for (const ShelfItem &item : await(ShelfHelper::queryList())) {
            out.append(std::visit(
                [](const auto &v) -> QString {
                    return QString::number(v.seq) + QLatin1Char(':') + v.getSortTitle();
                },
                item));
        }
        return out;
    }
    void exec(const char *sql)
    {
        db([sql](DbConnection &c) { c.execScript(sql); });
    }
    Article chapter(const Book &b, const QString &name, const QString &volumeId = QString())
    {
        return *await(
            ArticleHelper::insert(ArticleHelper::chapterType(), name, b.id, volumeId, false));
    }
};

} // namespace

TEST_F(ShelfTest, ItemsAtTheEndTakeTheHighestSeqPlusTwo)
{
    const Group g = group(QStringLiteral("玄幻"));
    const Book first = book(QStringLiteral("长夜"));
    const Book inGroup = book(QStringLiteral("孤城"), g.id);
    EXPECT_EQ(g.seq, 2);
    EXPECT_EQ(first.seq, 4);
    EXPECT_EQ(inGroup.seq, 6);
    EXPECT_EQ(g.sync, QStringLiteral("add"));
    EXPECT_EQ(g.remarks, QString());
    EXPECT_EQ(first.brief, QString());
    // Tombstones still hold their places: nothing new may take them.
    exec("UPDATE tb_book SET sync = 'del', seq = 40 WHERE name = '孤城'");
    EXPECT_EQ(await(ShelfHelper::queryMaxSeq()), 41);
    EXPECT_EQ(group(QStringLiteral("都市")).seq, 42);
    EXPECT_EQ(eventsOf<EventGroupAdd>().size(), 2u);
    EXPECT_TRUE(eventsOf<EventBookAdd>().empty());
    EXPECT_EQ(shelf(), strs({"2:分组：玄幻", "4:《长夜》", "42:分组：都市"}));
}

TEST_F(ShelfTest, ANewBookWithRelateGetsFourNotesAndOneEvent)
{
    const Book b =
        *await(BookHelper::insert(QStringLiteral("长夜"), QStringLiteral("林"),
                                  QStringLiteral("悬疑"), QString(), true, true, QString()));
    EXPECT_EQ(b.author, QStringLiteral("林"));
    EXPECT_EQ(b.flag, QStringLiteral("悬疑"));
    const QList<Article> notes =
        await(ArticleHelper::queryArticles(ArticleHelper::relateType(), b.id, QString()));
    QStringList names;
    for (const Article &note : notes)
        names.append(note.name);
    EXPECT_EQ(names, BookHelper::relateNoteNames());
    EXPECT_EQ(names, strs({"作品设定", "作品大纲", "角色设定", "灵感记录"}));
    for (qsizetype i = 1; i < notes.size(); ++i)
        EXPECT_GT(notes[i].seq, notes[i - 1].seq);
    const std::vector<EventBookAdd> added = eventsOf<EventBookAdd>();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front().book, b);
    EXPECT_TRUE(eventsOf<EventArticleAdd>().empty());

    const Book plain = *await(BookHelper::insert(QStringLiteral("孤城"), QString(), QString(),
                                                 QString(), false, false, QString()));
    EXPECT_TRUE(
        await(ArticleHelper::queryArticles(ArticleHelper::relateType(), plain.id, QString()))
            .isEmpty());
    EXPECT_EQ(eventsOf<EventBookAdd>().size(), 1u);
}

TEST_F(ShelfTest, ListsCarryCountsFromTheLiveRowsOnly)
{
    const Group g = group(QStringLiteral("旧作"));
    const Book a = book(QStringLiteral("甲"), g.id);
    const Book b = book(QStringLiteral("乙"), g.id);
    const Volume v = *await(VolumeHelper::insert(QStringLiteral("卷一"), a.id, false));
    await(VolumeHelper::insert(QStringLiteral("卷二"), a.id, false));
    await(ArticleHelper::updateText(chapter(a, QStringLiteral("一"), v.id).id,
                                    QStringLiteral("你好，世界")));
    await(ArticleHelper::updateText(chapter(a, QStringLiteral("二")).id, QStringLiteral("天地")));
    const Article gone = chapter(a, QStringLiteral("三"));
    await(ArticleHelper::updateText(gone.id, QStringLiteral("不算")));
    exec("UPDATE tb_article SET sync = 'del' WHERE name = '三'");
    // Notes never count as chapters or words.
    await(ArticleHelper::insert(ArticleHelper::relateType(), QStringLiteral("设定"), a.id,
                                QString(), false));

    QList<Book> books = await(BookHelper::queryListByGroupId(g.id));
    ASSERT_EQ(books.size(), 2);
    EXPECT_EQ(books[0].id, a.id);
    EXPECT_EQ(books[0].volumeCount, 2);
    EXPECT_EQ(books[0].chapterCount, 2);
    EXPECT_EQ(books[0].wordsNum, 7); // 4 words + 1 symbol + 2 words
    EXPECT_EQ(books[1].id, b.id);
    EXPECT_EQ(books[1].chapterCount, 0);

    SettingUtils::isOnlyTextMode().setValue(true);
    books = await(BookHelper::queryListByGroupId(g.id));
    EXPECT_EQ(books[0].wordsNum, 6);
    const Book byId = *await(BookHelper::queryById(a.id));
    EXPECT_EQ(byId.volumeCount, 2);
    EXPECT_EQ(byId.chapterCount, 2);
    EXPECT_EQ(byId.wordsNum, 6);
    EXPECT_FALSE(await(BookHelper::queryById(QStringLiteral("missing"))));

    const QList<Group> groups = await(GroupHelper::queryAll());
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].bookCount, 2);
    EXPECT_EQ(groups[0].wordsNum, 6);
    EXPECT_EQ(groups[0].covers, (QStringList{QString(), QString()}));
}

TEST_F(ShelfTest, AGroupShowsTheCoversOfItsFirstFourBooks)
{
    const Group g = group(QStringLiteral("系列"));
    for (int i = 1; i <= 5; ++i) {
        const QString cover = i == 2 ? QString() : QStringLiteral("http://c/%1.jpg").arg(i);
        await(BookHelper::insert(QString::number(i), QString(), QString(), cover, false, false,
                                 g.id));
    }
    const QList<Group> groups = await(GroupHelper::queryAll());
    EXPECT_EQ(groups[0].covers, strs({"http://c/1.jpg", "", "http://c/3.jpg", "http://c/4.jpg"}));
    EXPECT_EQ(groups[0].bookCount, 5);
}

TEST_F(ShelfTest, BooksOfAGroupDeletedElsewhereComeAfterTheTopLevelBooks)
{
    const Group g = group(QStringLiteral("散佚"));
    const Book orphan = book(QStringLiteral("遗珠"), g.id);
    await(ArticleHelper::updateText(chapter(orphan, QStringLiteral("一")).id,
                                    QStringLiteral("三个字")));
    const Book top = book(QStringLiteral("长夜"));
    exec("UPDATE tb_group SET sync = 'del'");
    // The orphan sits before the top-level book by seq.
    const QList<Book> list = await(BookHelper::queryListByGroupId(QString()));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, top.id);
    EXPECT_EQ(list[1].id, orphan.id);
    EXPECT_EQ(list[1].chapterCount, 1);
    EXPECT_EQ(list[1].wordsNum, 3);
    EXPECT_EQ(shelf(), strs({"4:《遗珠》", "6:《长夜》"}));
}

TEST_F(ShelfTest, DeletingAGroupMovesItsBooksToTheEndInTheGroupsOrder)
{
    const Group g = group(QStringLiteral("三部曲"));
    const Book one = book(QStringLiteral("一"), g.id);
    const Book two = book(QStringLiteral("二"), g.id);
    const Book three = book(QStringLiteral("三"), g.id);
    const Book top = book(QStringLiteral("外"));
    // The group's own order differs from creation order.
    await(ShelfHelper::sort({three, one, two}));
    exec("UPDATE tb_group SET sync = ''");
    clearEvents();

    await(GroupHelper::remove(*await(GroupHelper::queryById(g.id))));
    EXPECT_EQ(shelf(), strs({"10:《外》", "16:《三》", "18:《一》", "20:《二》"}));
    EXPECT_FALSE(await(GroupHelper::queryById(g.id))); // gone for the screens
    EXPECT_EQ(db([&g](DbConnection &c) { return AppDb::groupDao().query(c, g.id); })->sync,
              QStringLiteral("del"));
    EXPECT_TRUE(await(GroupHelper::queryAll()).isEmpty());
    EXPECT_EQ(eventsOf<EventGroupDelete>().size(), 1u);
    EXPECT_TRUE(eventsOf<EventBookUpdate>().empty());
    EXPECT_EQ(storedBook(top.id).seq, 10);

    // A group that was never pushed leaves no tombstone.
    const Group fresh = group(QStringLiteral("新"));
    await(GroupHelper::remove(fresh));
    EXPECT_FALSE(await(GroupHelper::queryById(fresh.id)));
}

TEST_F(ShelfTest, SortingWritesOnlyTheItemsWhoseSeqChanges)
{
    const Group g = group(QStringLiteral("组")); // 2
    const Book a = book(QStringLiteral("甲"));   // 4
    const Book b = book(QStringLiteral("乙"));   // 6
    exec("UPDATE tb_group SET sync = ''; UPDATE tb_book SET sync = ''");
    exec("UPDATE tb_book SET seq = 1 WHERE name = '甲'");
    clock.advance(1000);

    struct Case
    {
        const char *name;
        QList<ShelfItem> items;
        QStringList shelf;
        QStringList written;
    };
    Book aAt1 = a;
    aAt1.seq = 1;
    const std::vector<Case> cases = {
        {"top level", {b, aAt1, g}, strs({"0:《乙》", "1:《甲》", "2:分组：组"}), strs({"乙"})},
        {"empty", {}, strs({"0:《乙》", "1:《甲》", "2:分组：组"}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE tb_group SET sync = ''; UPDATE tb_book SET sync = ''");
        SyncNeed::isNeedSync().set(false);
        clearEvents();
        await(ShelfHelper::sort(c.items));
        EXPECT_EQ(shelf(), c.shelf);
        const QStringList written = db([](DbConnection &conn) {
            return conn.queryColumn("SELECT name FROM tb_book WHERE sync = 'update' UNION ALL "
                                    "SELECT name FROM tb_group WHERE sync = 'update'");
        });
        EXPECT_EQ(written, c.written);
        EXPECT_TRUE(SyncNeed::isNeedSync().get());
        EXPECT_EQ(eventsOf<EventShelfSort>().size(), 1u);
    }
}

TEST_F(ShelfTest, SortingAGroupsBooksPlacesThemAboveEveryShelfSeq)
{
    const Group g = group(QStringLiteral("组"));     // 2
    const Book a = book(QStringLiteral("甲"), g.id); // 4
    const Book b = book(QStringLiteral("乙"), g.id); // 6
    book(QStringLiteral("外"));                      // 8, the highest
    // A stale copy: its other fields must not overwrite the stored row.
    Book staleB = b;
    staleB.name = QStringLiteral("旧名");
    await(ShelfHelper::sort({staleB, a}));
    EXPECT_EQ(storedBook(b.id).seq, 10);
    EXPECT_EQ(storedBook(a.id).seq, 11);
    EXPECT_EQ(storedBook(b.id).name, QStringLiteral("乙"));
    const QList<Book> inGroup = await(BookHelper::queryListByGroupId(g.id));
    ASSERT_EQ(inGroup.size(), 2);
    EXPECT_EQ(inGroup[0].id, b.id);
}

TEST_F(ShelfTest, MovingABookPutsItAtTheEndOfItsNewPlace)
{
    const Group g = group(QStringLiteral("组"));
    const Book a = book(QStringLiteral("甲"));
    book(QStringLiteral("乙"));
    exec("UPDATE tb_book SET sync = ''");
    Book stale = a;
    stale.name = QStringLiteral("旧名");
    stale.chapterCount = 7;
    const Book moved = await(BookHelper::moveToGroup(stale, g.id)).value();
    EXPECT_EQ(moved.groupId, g.id);
    EXPECT_EQ(moved.seq, 8);
    EXPECT_EQ(moved.name, QStringLiteral("甲"));
    EXPECT_EQ(moved.chapterCount, 7);
    const Book stored = storedBook(a.id);
    EXPECT_EQ(stored.groupId, g.id);
    EXPECT_EQ(stored.sync, QStringLiteral("update"));
    EXPECT_EQ(stored.name, QStringLiteral("甲"));
    const std::vector<EventBookUpdate> updates = eventsOf<EventBookUpdate>();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front().bookId, a.id);
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
    EXPECT_EQ(await(BookHelper::moveToGroup(moved, QString()))->groupId, QString());
    EXPECT_EQ(storedBook(a.id).seq, 10);
}

TEST_F(ShelfTest, UpdateAppliesTheChangeRuleAndFiresWhenAsked)
{
    Book a = book(QStringLiteral("甲"));
    exec("UPDATE tb_book SET sync = ''");
    a.sync = QString();
    a.name = QStringLiteral("新名");
    clock.advance(5000);
    const Book written = await(BookHelper::update(a, false)).value();
    EXPECT_EQ(written.sync, QStringLiteral("update"));
    EXPECT_EQ(written.updateTime, TimeUtils::now());
    EXPECT_EQ(storedBook(a.id).name, QStringLiteral("新名"));
    EXPECT_TRUE(eventsOf<EventBookUpdate>().empty());
    await(BookHelper::update(written, true));
    EXPECT_EQ(eventsOf<EventBookUpdate>().size(), 1u);

    Group g = group(QStringLiteral("组"));
    g.name = QStringLiteral("改");
    EXPECT_EQ(await(GroupHelper::update(g, true))->sync, QStringLiteral("add"));
    EXPECT_EQ(await(GroupHelper::queryById(g.id))->name, QStringLiteral("改"));
    EXPECT_EQ(eventsOf<EventGroupUpdate>().size(), 1u);
}

TEST_F(ShelfTest, DeletingABookLeavesNoneOfItsArticlesBehind)
{
    const Book keep = book(QStringLiteral("留"));
    const Article kept = chapter(keep, QStringLiteral("别的书"));
    const Book b = *await(BookHelper::insert(QStringLiteral("长夜"), QString(), QString(),
                                             QString(), false, true, QString()));
    const Volume v1 = *await(VolumeHelper::insert(QStringLiteral("卷一"), b.id, false));
    const Volume v2 = *await(VolumeHelper::insert(QStringLiteral("卷二"), b.id, false));
    const Article c1 = chapter(b, QStringLiteral("一"), v1.id);
    chapter(b, QStringLiteral("二"), v2.id);
    chapter(b, QStringLiteral("外"));
    // Left behind by a sync: a chapter whose volume is gone and a "note".
    const Article lost = chapter(b, QStringLiteral("失卷"), QStringLiteral("ghostvolume"));
    await(ArticleHelper::updateText(lost.id, QStringLiteral("孤儿章节")));
    const Article note = chapter(b, QStringLiteral("笔记"));
    exec("UPDATE tb_article SET type = 'note' WHERE name = '笔记'");
    // The screen's copy of the chapter is older than what is stored.
    await(ArticleHelper::updateText(c1.id, QStringLiteral("最后一次保存")));
    exec("UPDATE tb_book SET sync = ''");
    QuickWordsSetting words(b.id);
    words.add(QStringLiteral("常用语"));
    clearEvents();

    await(BookHelper::remove(b));

    const QStringList live = db([](DbConnection &c) {
        return c.queryColumn("SELECT name FROM tb_article WHERE IFNULL(sync, '') <> 'del' "
                             "ORDER BY name");
    });
    EXPECT_EQ(live, QStringList{QStringLiteral("别的书")});
    const QList<Recycle> bin = await(RecycleHelper::queryAll());
    EXPECT_EQ(bin.size(), 9);
    QStringList binNames;
    for (const Recycle &entry : bin) {
        EXPECT_EQ(entry.bookName, QStringLiteral("长夜"));
        binNames.append(entry.name);
        if (entry.name == QStringLiteral("一")) {
            EXPECT_EQ(entry.text, QStringLiteral("最后一次保存"));
        }
    }
    EXPECT_TRUE(binNames.contains(QStringLiteral("失卷")));
    EXPECT_TRUE(binNames.contains(QStringLiteral("笔记")));
    EXPECT_TRUE(await(VolumeHelper::queryListByBookId(b.id)).isEmpty());
    EXPECT_EQ(storedBook(b.id).sync, QStringLiteral("del"));
    EXPECT_EQ(await(BookHelper::queryAll()).size(), 1);
    EXPECT_FALSE(KvStore::contains(SettingKeys::quickWordsKey(b.id)));
    EXPECT_EQ(eventsOf<EventBookDelete>().size(), 1u);
    EXPECT_TRUE(eventsOf<EventArticleDelete>().empty());
    // Today's totals no longer count the deleted book's chapters.
    const QList<Stat> today =
        db([](DbConnection &c) { return AppDb::statDao().queryByDate(c, TimeUtils::today()); });
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today.first().wordsAllTotal, kept.wordsNumAll);
    Q_UNUSED(note);
}

TEST_F(ShelfTest, TheCatalogTreeIsBuiltFromOneRead)
{
    const Book b = book(QStringLiteral("长夜"));
    const Volume v1 = *await(VolumeHelper::insert(QStringLiteral("卷一"), b.id, false));
    const Volume v2 = *await(VolumeHelper::insert(QStringLiteral("卷二"), b.id, false));
    const Article a1 = chapter(b, QStringLiteral("一"), v1.id);
    const Article a2 = chapter(b, QStringLiteral("二"), v1.id);
    const Article b1 = chapter(b, QStringLiteral("三"), v2.id);
    const Article loose = chapter(b, QStringLiteral("番外"));
    chapter(book(QStringLiteral("别的")), QStringLiteral("不属于"));
    const Article note = *await(ArticleHelper::insert(
        ArticleHelper::relateType(), QStringLiteral("设定"), b.id, QString(), false));
    // Stored order is seq, not creation.
    exec("UPDATE tb_article SET seq = 100 WHERE name = '一'");

    const QList<QvNode> nodes = await(BookHelper::queryCatalogNodes(b.id, {v2.id}));
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_TRUE(nodes[0].isFolder);
    EXPECT_EQ(nodes[0].id, v1.id);
    EXPECT_FALSE(nodes[0].isExpanded);
    EXPECT_EQ(nodes[0].volume()->name, QStringLiteral("卷一"));
    ASSERT_EQ(nodes[0].children.size(), 2);
    EXPECT_EQ(nodes[0].children[0].id, a2.id);
    EXPECT_EQ(nodes[0].children[1].id, a1.id);
    EXPECT_EQ(nodes[0].children[1].article()->name, QStringLiteral("一"));
    EXPECT_TRUE(nodes[1].isExpanded);
    EXPECT_EQ(nodes[1].children.size(), 1);
    EXPECT_EQ(nodes[2].id, loose.id);
    EXPECT_FALSE(nodes[2].isFolder);
    EXPECT_TRUE(nodes[2].children.isEmpty());
    EXPECT_EQ(BookHelper::getExpandNodeIds(nodes), QStringList{v2.id});

    const QList<QvNode> relate = await(BookHelper::queryRelateNodes(b.id));
    ASSERT_EQ(relate.size(), 1);
    EXPECT_EQ(relate[0].id, note.id);

    auto ids = [](const QList<QvNode> &rows) {
        QStringList out;
        for (const QvNode &row : rows)
            out.append(row.volume()    ? row.volume()->name
                       : row.article() ? row.article()->name
                                       : QString());
        return out;
    };
    EXPECT_EQ(ids(flattenNodes(nodes, false)), strs({"卷一", "卷二", "三", "番外"}));
    QList<QvNode> opened = nodes;
    opened[0] = nodes[0].withExpanded(true);
    EXPECT_EQ(opened[0].data, nodes[0].data);
    EXPECT_EQ(ids(flattenNodes(opened, false)), strs({"卷一", "二", "一", "卷二", "三", "番外"}));
    EXPECT_EQ(ids(flattenNodes(opened, true)), strs({"卷二", "三", "卷一", "一", "二", "番外"}));
    Q_UNUSED(b1);
}

TEST_F(ShelfTest, SearchMatchesNameOrAuthorWithLikeRules)
{
    book(QStringLiteral("Rock'n Roll"));
    book(QStringLiteral("长夜"), QString(), QStringLiteral("O'Neil"));
    book(QStringLiteral("100%真实"));
    book(QStringLiteral("ROCK 城"));
    book(QStringLiteral("已删 rock"));
    exec("UPDATE tb_book SET sync = 'del' WHERE name = '已删 rock'");
    auto names = [](const QList<Book> &books) {
        QStringList out;
        for (const Book &b : books)
            out.append(b.name);
        return out;
    };
    struct Case
    {
        const char *key;
        QStringList found;
    };
    const std::vector<Case> cases = {
        {"'", strs({"Rock'n Roll", "长夜"})},
        {"rock", strs({"Rock'n Roll", "ROCK 城"})},
        {"o'neil", strs({"长夜"})},
        {"%", strs({"Rock'n Roll", "长夜", "100%真实", "ROCK 城"})},
        {"0_真", strs({"100%真实"})},
        {"没有", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(names(await(BookHelper::searchKey(QString::fromUtf8(c.key)))), c.found);
    }
}

TEST_F(ShelfTest, CoversAreCopiedIntoTheOwnFolderAndOnlyThoseCount)
{
    EXPECT_EQ(await(BookHelper::copyCover(QString())), QString());
    EXPECT_EQ(await(BookHelper::copyCover(QStringLiteral("https://x/c.png"))),
              QStringLiteral("https://x/c.png"));
    const QString png = dir.filePath(QStringLiteral("pick.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const QString copied = await(BookHelper::copyCover(png));
    EXPECT_TRUE(copied.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(QFileInfo(copied).absolutePath(), QDir(BookHelper::coverDir()).absolutePath());
    QFile a(png), b(copied);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(await(BookHelper::copyCover(dir.filePath(QStringLiteral("none.png")))), QString());

    struct Case
    {
        QString cover;
        bool local;
    };
    const QString coverDir = BookHelper::coverDir();
    const std::vector<Case> cases = {
        {copied, true},
        {png, false},
        {coverDir + QStringLiteral("/../") + QFileInfo(copied).fileName(), false},
        {coverDir + QStringLiteral("/../cover/") + QFileInfo(copied).fileName(), true},
        {coverDir + QStringLiteral("/missing.jpg"), false},
        {coverDir, false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("http://x/c.jpg"), false},
        {QString(), false},
        // Another library's cover folder (moved or copied from elsewhere): the file of that
        // name here, when there is one.
        {QStringLiteral("/home/old/.local/share/quorvel/cover/") + QFileInfo(copied).fileName(),
         true},
        {QStringLiteral("C:\\Users\\old\\AppData\\Roaming\\quorvel\\cover\\") +
             QFileInfo(copied).fileName(),
         true},
        {QStringLiteral("/home/old/.local/share/quorvel/cover/missing.jpg"), false},
        {QStringLiteral("/home/old/.local/share/quorvel/covers/") + QFileInfo(copied).fileName(),
         false},
        {QStringLiteral("/home/old/cover/.."), false},
        {QStringLiteral("/home/old/cover/"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cover.toStdString());
        EXPECT_EQ(BookHelper::isLocalCover(c.cover), c.local);
        EXPECT_EQ(BookHelper::localCoverFile(c.cover),
                  c.local ? QFileInfo(copied).canonicalFilePath() : QString());
    }
    // A link inside the folder that points elsewhere is not an own cover either.
    const QString link = QDir(coverDir).filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(png, link));
    EXPECT_FALSE(BookHelper::isLocalCover(link));
}

TEST_F(ShelfTest, InfoTextsReadTheirCounts)
{
    clock.setNow(localMs(2026, 3, 10, 8, 5, 9));
    const Book b =
        *await(BookHelper::insert(QStringLiteral("长夜"), QStringLiteral("林"),
                                  QStringLiteral("悬疑"), QString(), false, false, QString()));
    EXPECT_EQ(await(BookHelper::queryBookInfo(b)),
              QStringLiteral("作品：长夜\n作者：林\n标签：悬疑\n分卷：0卷\n章节：0章\n作品相关："
                             "0个\n总字数：0字\n创建时间：2026-03-10 08:05:09\n修改时间：2026-"
                             "03-10 08:05:09"));
    await(VolumeHelper::insert(QStringLiteral("卷"), b.id, false));
    await(
        ArticleHelper::updateText(chapter(b, QStringLiteral("一")).id, QStringLiteral("四个字啊")));
    await(ArticleHelper::insert(ArticleHelper::relateType(), QStringLiteral("设定"), b.id,
                                QString(), false));
    EXPECT_TRUE(await(BookHelper::queryBookInfo(b))
                    .contains(QStringLiteral("分卷：1卷\n章节：1章\n作品相关：1个\n总字数：4字")));

    Group g = group(QStringLiteral("组"));
    g.bookCount = 3;
    g.wordsNum = 12;
    EXPECT_EQ(await(GroupHelper::queryGroupInfo(g)),
              QStringLiteral("分组：组\n作品：3本\n总字数：12字\n创建时间：2026-03-10 "
                             "08:05:09\n修改时间：2026-03-10 08:05:09"));
}

TEST_F(ShelfTest, ATombstonedBookGroupOrVolumeTakesNoChangeOrMove)
{
    const Group g = group(QStringLiteral("三部曲"));
    const Book b = book(QStringLiteral("长夜"));
    const Volume v = *await(VolumeHelper::insert(QStringLiteral("卷"), b.id, false));
    exec("UPDATE tb_group SET sync = 'del'; UPDATE tb_book SET sync = 'del'; "
         "UPDATE tb_volume SET sync = 'del'");
    const auto rows = [this] {
        return db([](DbConnection &c) {
            return std::make_tuple(AppDb::groupDao().querySyncData(c),
                                   AppDb::bookDao().querySyncData(c),
                                   AppDb::volumeDao().querySyncData(c));
        });
    };
    const auto before = rows();
    clearEvents();
    clock.advance(1000);

    Book renamed = b;
    renamed.name = QStringLiteral("改");
    Group regrouped = g;
    regrouped.name = QStringLiteral("改");
    Volume revolumed = v;
    revolumed.name = QStringLiteral("改");
    EXPECT_FALSE(await(BookHelper::update(renamed, true)));
    EXPECT_FALSE(await(GroupHelper::update(regrouped, true)));
    EXPECT_FALSE(await(VolumeHelper::update(revolumed, true)));
    EXPECT_FALSE(await(BookHelper::moveToGroup(b, QStringLiteral("other"))));
    Volume placed = v;
    placed.seq = 9;
    EXPECT_EQ(await(VolumeHelper::sort({placed})), WriteResult::Gone);
    Book shelved = b;
    shelved.seq = 9;
    EXPECT_EQ(await(ShelfHelper::sort({shelved})), WriteResult::Gone);

    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(eventsOf<EventBookUpdate>().empty());
    EXPECT_TRUE(eventsOf<EventGroupUpdate>().empty());
    EXPECT_TRUE(eventsOf<EventVolumeUpdate>().empty());
    EXPECT_FALSE(await(BookHelper::queryById(b.id)));
    EXPECT_FALSE(await(GroupHelper::queryById(g.id)));
    EXPECT_FALSE(await(VolumeHelper::queryById(v.id)));
}
