// A sync that changes an open chapter while the writer types into it: neither the keys nor the
// arriving text may be lost, whatever the order in which they reach the store.
#include "core/database/events.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_history/history_helper.h"
#include "core/event/event_bus.h"
#include "features/book/book_logic.h"
#include "features/editor/tag_fixture.h"
#include "features/editor/tag_page/tag_logic.h"

namespace {
const QString kLocal = QStringLiteral("　　雾起时，船还没有靠岸。").repeated(40);
const QString kArrived = QStringLiteral("【远方改的】");
const QString kKey = QStringLiteral("Ω");

bool anyContains(const QStringList &texts, const QString &part)
{
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&part](const QString &text) { return text.contains(part); });
}
} // namespace

class SyncWhileTypingTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        logic = std::make_unique<BookLogic>(book);
        logic->onInitState();
    }
    void TearDown() override
    {
        logic.reset();
        settle();
        TagFixture::TearDown();
    }

    // A chapter as a sync leaves it, open in a tab.
    Article openSyncedChapter(int trial)
    {
        Article article = addArticle(QStringLiteral("第%1章").arg(trial), kLocal);
        await(AppDb::run([id = article.id](DbConnection &db) {
            db.prepare("UPDATE tb_article SET sync = '' WHERE id = ?1").bindAll(id).exec();
        }));
        article = stored(article.id);
        logic->workspace().openTabPage(article, true);
        return article;
    }

    // What the service sends: another device's change in the middle of the text.
    static Article arrivingRow(Article row)
    {
        row.text = kLocal.left(kLocal.size() / 2) + kArrived + kLocal.mid(kLocal.size() / 2);
        row.updateTime += 1000;
        row.sync = QStringLiteral("update");
        return row;
    }

    // The reply's row applied as the sync applies it, then its success announced.
    static void applyAndAnnounce(const Article &row)
    {
        await(SyncHelper::syncToLocal(AppDb::articleDao(), QList<Article>{row}));
        EventBusUtils::eventBus().fire(EventSyncSuccess{});
    }

    // What the store holds of the chapter afterwards: its text and every snapshot's.
    QStringList storedTexts(const QString &id)
    {
        QStringList texts;
        texts.append(stored(id).text);
        for (const History &snapshot : await(HistoryHelper::queryList(id)))
            texts.append(snapshot.text);
        return texts;
    }

    std::unique_ptr<BookLogic> logic;
};

// One key at the end of the chapter, typed just before the sync's apply or 0 to 50 ms after
// its success is announced, with the saves slowed as a busy disk would or not: twenty trials
// of each, and afterwards the store holds the key and the arriving text, in the chapter or in
// a snapshot of it.
TEST_F(SyncWhileTypingTest, NeitherTheKeyNorTheArrivingTextIsLost)
{
    openWindow([] { return new QWidget; });
    // -1: the key comes just before the apply.
    const int delays[] = {-1, 0, 2, 5, 10, 20, 50};
    int trial = 0;
    int lost = 0;
    QMap<QString, int> losses;
    for (const int slowMs : {0, 15}) {
        slowStore(slowMs);
        for (const int delay : delays) {
            for (int repeat = 0; repeat < 20; ++repeat) {
                const Article article = openSyncedChapter(++trial);
                TagLogic *tab = logic->workspace().curTagLogic.get();
                ASSERT_NE(tab, nullptr);
                QvTextEditingController *text = tab->textController();
                auto typeKey = [text] {
                    text->replace(int(text->text().size()), 0, kKey);
                };
                const Article arriving = arrivingRow(article);
                if (delay < 0) {
                    typeKey();
                    applyAndAnnounce(arriving);
                } else {
                    applyAndAnnounce(arriving);
                    if (delay > 0)
                        QTest::qWait(delay);
                    typeKey();
                }
                // The document carries what it has into the store; the re-read after the sync
                // has run by then.
                settle();
                flush();
                settle();
                flush();
                const QStringList texts = storedTexts(article.id);
                const bool keptKey = anyContains(texts, kKey);
                const bool keptArrival = anyContains(texts, kArrived);
                if (!keptKey || !keptArrival) {
                    ++lost;
                    ++losses[QStringLiteral("store slowed %1 ms, key at %2 ms: %3")
                                 .arg(slowMs)
                                 .arg(delay)
                                 .arg(keptKey ? QStringLiteral("the arriving text")
                                              : QStringLiteral("the key"))];
                }
                // The tab shows what the store holds.
                EXPECT_EQ(text->text(), stored(article.id).text) << slowMs << " " << delay;
            }
        }
    }
    QStringList lines;
    for (auto it = losses.cbegin(); it != losses.cend(); ++it)
        lines << it.key() + QStringLiteral(" lost in ") + QString::number(it.value());
    EXPECT_EQ(lost, 0) << "of " << trial
                       << " trials: " << lines.join(QStringLiteral("; ")).toStdString();
}

// A key typed after the sync wrote the chapter lands in the arriving text, not over it: the
// chapter holds both.
TEST_F(SyncWhileTypingTest, AKeyAfterTheApplyIsCarriedIntoTheArrivingText)
{
    openWindow([] { return new QWidget; });
    slowStore(15);
    const Article article = openSyncedChapter(1);
    QvTextEditingController *text = logic->workspace().curTagLogic.get()->textController();
    applyAndAnnounce(arrivingRow(article));
    text->replace(int(text->text().size()), 0, kKey);
    settle();
    flush();
    settle();
    flush();
    const Article row = stored(article.id);
    EXPECT_EQ(row.text, arrivingRow(article).text + kKey);
    EXPECT_EQ(text->text(), row.text);
    EXPECT_EQ(row.sync, QStringLiteral("update"));
}
