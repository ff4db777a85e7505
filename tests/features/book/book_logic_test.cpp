#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/event/event_bus.h"
#include "core/setting/kv_store.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_tab_controller.h"
#include "features/editor/tag_fixture.h"
#include "features/editor/tag_page/tag_logic.h"
#include "support/fake_clock.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_popup/qv_popup_view.h"

#include <QKeyEvent>

namespace {
// The catalog as "volume[chapter chapter]" and loose chapters, in order.
QString outline(const BookLogic &logic)
{
    QStringList parts;
    for (const QvNode &node : logic.catalogNodes.get()) {
        if (!node.isFolder) {
            parts.append(node.article()->name);
            continue;
        }
        QStringList children;
        for (const QvNode &child : node.children)
            children.append(child.article()->name);
        parts.append(node.volume()->name + QLatin1Char('[') + children.join(QLatin1Char(' ')) +
                     QLatin1Char(']'));
    }
    return parts.join(QLatin1Char(' '));
}

QStringList tabIds(const BookLogic &logic)
{
    QStringList ids;
    for (TagLogic *tab : logic.workspace().tagLogics.get())
        ids.append(tab->articleId());
    return ids;
}
} // namespace

class BookLogicTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        logic = std::make_unique<BookLogic>(book);
    }
    void TearDown() override
    {
        logic.reset();
        settle();
        TagFixture::TearDown();
    }
    QString stored(const QString &key)
    {
        return KvStore::getString(key + book.id, QStringLiteral("?"));
    }
    std::unique_ptr<BookLogic> logic;
};

TEST_F(BookLogicTest, TheEleventhTabDropsTheLeftmostAndEveryChangeIsRecorded)
{
    QList<Article> chapters;
    for (int i = 0; i < 11; ++i)
        chapters.append(addArticle(QStringLiteral("第%1章").arg(i + 1), QStringLiteral("正文")));
    for (const Article &a : chapters)
        logic->workspace().openTabPage(a, false);
    ASSERT_EQ(logic->workspace().tagLogics.get().size(), 10);
    EXPECT_EQ(logic->workspace().tagLogics.get().first()->articleId(), chapters[1].id);
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), chapters[10].id);
    EXPECT_EQ(logic->workspace().tabController()->index(), 9);
    EXPECT_EQ(stored(QStringLiteral("spKeyTagPageIds_v2_")), tabIds(*logic).join(QLatin1Char(',')));
    EXPECT_EQ(stored(QStringLiteral("spKeyTagPageCurId_v2_")), chapters[10].id);

    // An open chapter is only selected.
    logic->workspace().openTabPage(chapters[3], false);
    EXPECT_EQ(logic->workspace().tagLogics.get().size(), 10);
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), chapters[3].id);
    EXPECT_EQ(stored(QStringLiteral("spKeyTagPageCurId_v2_")), chapters[3].id);
}

TEST_F(BookLogicTest, ClosingSortingAndClearingOthers)
{
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    const Article b = addArticle(QStringLiteral("乙"), QStringLiteral("二"));
    const Article c = addArticle(QStringLiteral("丙"), QStringLiteral("三"));
    logic->workspace().openTabPage(a, false);
    logic->workspace().openTabPage(b, false);
    logic->workspace().openTabPage(c, false);
    logic->workspace().openTabPage(a, false); // select the first
    QPointer<TagLogic> first = logic->workspace().curTagLogic.get();

    logic->workspace().sortTagViews(0, 2);
    EXPECT_EQ(tabIds(*logic), (QStringList{b.id, a.id, c.id}));
    EXPECT_EQ(logic->workspace().curTagLogic.get(), first.data());

    logic->workspace().openTabPage(b, false);
    logic->workspace().closeTabPage(b); // the current first tab: the new first becomes current
    EXPECT_EQ(tabIds(*logic), (QStringList{a.id, c.id}));
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), a.id);

    // A lone tab is replaced by a fresh one for the tapped chapter, even the same one.
    logic->workspace().closeOtherTabPage(a);
    QPointer<TagLogic> lone = logic->workspace().curTagLogic.get();
    logic->workspace().openTabPage(a, true);
    settle();
    EXPECT_TRUE(lone.isNull()) << "a dropped tab is deleted with its controllers";
    EXPECT_EQ(tabIds(*logic), (QStringList{a.id}));

    logic->workspace().closeTabPage(a);
    EXPECT_EQ(logic->workspace().curTagLogic.get(), nullptr);
    EXPECT_EQ(stored(QStringLiteral("spKeyTagPageIds_v2_")), QString());
    EXPECT_EQ(stored(QStringLiteral("spKeyTagPageCurId_v2_")), QString());
}

TEST_F(BookLogicTest, RestoreSkipsEmptyMissingAndForeignIds)
{
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    const Article gone = addArticle(QStringLiteral("乙"), QStringLiteral("二"));
    await(ArticleHelper::remove(gone, false));
    const Book other =
        *await(BookHelper::insert(QStringLiteral("别的书"), QString(), QStringLiteral("新作品"),
                                  QString(), false, false, QString()));
    const Article foreign = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("外"), other.id, QString(), false));
    KvStore::putString(QStringLiteral("spKeyTagPageIds_v2_") + book.id,
                       a.id + QStringLiteral(",,") + gone.id + QStringLiteral(",") + foreign.id);
    KvStore::putString(QStringLiteral("spKeyTagPageCurId_v2_") + book.id, gone.id);
    await(logic->recoverLastOpenStatus());
    EXPECT_EQ(tabIds(*logic), (QStringList{a.id}));
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), a.id);

    // Nothing restored: the stored values stay as they were.
    BookLogic fresh(other);
    KvStore::putString(QStringLiteral("spKeyTagPageIds_v2_") + other.id, gone.id);
    KvStore::putString(QStringLiteral("spKeyTagPageCurId_v2_") + other.id, gone.id);
    await(fresh.recoverLastOpenStatus());
    EXPECT_TRUE(fresh.workspace().tagLogics.get().isEmpty());
    EXPECT_EQ(KvStore::getString(QStringLiteral("spKeyTagPageIds_v2_") + other.id, {}), gone.id);
}

TEST_F(BookLogicTest, AnArticleUpdateAddsTheWordDeltaAtOnceAndRereadsTheBookFiveSecondsLater)
{
    FakeClock clock;
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一二三"));
    logic->onInitState();
    QTRY_VERIFY(logic->getNode(a.id).has_value());
    QTRY_VERIFY(logic->book.get().wordsNum > 0);
    const qint64 before = logic->book.get().wordsNum;

    Article grown = a;
    grown.wordsNumAll = a.wordsNumAll + 7;
    grown.wordsNumText = a.wordsNumText + 7;
    grown.name = QStringLiteral("甲改");
    EventBusUtils::eventBus().fire(EventArticleUpdate{grown});
    TestUtils::drainEvents();
    EXPECT_EQ(logic->book.get().wordsNum, before + 7) << "no store read on the keystroke path";
    EXPECT_EQ(logic->getNode(a.id)->article()->name, QStringLiteral("甲改"));

    clock.advance(4999);
    settle();
    EXPECT_EQ(logic->book.get().wordsNum, before + 7);
    clock.advance(1);
    // The store's own total after 5 s.
    QTRY_COMPARE(logic->book.get().wordsNum, before);
}

TEST_F(BookLogicTest, ASyncClosesGoneTabsWithOneDialogEachAndTakesNewerRows)
{
    openWindow([] { return new QWidget; });
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    const Article b = addArticle(QStringLiteral("乙"), QStringLiteral("二"));
    const Article c = addArticle(QStringLiteral("丙"), QStringLiteral("三"));
    logic->onInitState();
    logic->workspace().openTabPage(a, false);
    logic->workspace().openTabPage(b, false);
    logic->workspace().openTabPage(c, false);
    await(ArticleHelper::remove(a, false));
    await(ArticleHelper::remove(b, false));
    (void)await(ArticleHelper::updateTitle(c.id, QStringLiteral("丙新")));

    EventBusUtils::eventBus().fire(EventSyncSuccess{});
    QTRY_COMPARE(logic->workspace().tagLogics.get().size(), 1);
    QTRY_COMPARE(logic->workspace().curTagLogic.get()->titleController()->text(),
                 QStringLiteral("丙新"));
    int dialogs = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isVisible() && w->inherits("QvMessageDialog"))
            ++dialogs;
    }
    EXPECT_EQ(dialogs, 2);
}

TEST_F(BookLogicTest, ASyncDuringACompositionKeepsTheNewerTextAndTheComposedWord)
{
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    logic->onInitState();
    logic->workspace().openTabPage(a, false);
    TagLogic *tab = logic->workspace().curTagLogic.get();
    showFields(*tab);
    tab->textController()->setSelection(QvTextSelection::collapsed(1));
    body->setFocus();
    preedit(body, QStringLiteral("ni"));
    ASSERT_TRUE(tab->textController()->isComposing());

    // Another device's text reaches the store, then the sync reports success.
    (void)await(ArticleHelper::updateText(a.id, QStringLiteral("新的正文")));
    (void)await(ArticleHelper::updateTitle(a.id, QStringLiteral("甲新")));
    EventBusUtils::eventBus().fire(EventSyncSuccess{});
    QTRY_COMPARE(tab->titleController()->text(), QStringLiteral("甲新"));
    settle();
    EXPECT_EQ(tab->textController()->text(), QStringLiteral("一"))
        << "the open composition is kept";
    EXPECT_EQ(tab->textController()->composingText(), QStringLiteral("ni"));

    commit(body, QStringLiteral("你"));
    settle();
    flush();
    EXPECT_EQ(tab->textController()->text(), QStringLiteral("新的正文你"));
    EXPECT_EQ(tab->textController()->selection(), QvTextSelection::collapsed(5));
    EXPECT_EQ(TagFixture::stored(a.id).text, QStringLiteral("新的正文你"));
    EXPECT_EQ(TagFixture::stored(a.id).name, QStringLiteral("甲新"));
}

TEST_F(BookLogicTest, ATombstoneOnTheSyncsRereadCountsAsGone)
{
    openWindow([] { return new QWidget; });
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    logic->onInitState();
    logic->workspace().openTabPage(a, false);
    // The row stays in the store, marked for deletion by the next sync.
    await(AppDb::run([id = a.id](DbConnection &c) {
        c.execScript(
            QStringLiteral("UPDATE tb_article SET sync = 'del' WHERE id = '%1'").arg(id).toUtf8());
        return true;
    }));
    EventBusUtils::eventBus().fire(EventSyncSuccess{});
    QTRY_VERIFY(logic->workspace().tagLogics.get().isEmpty());
    QvMessageDialog *dialog = nullptr;
    for (QvMessageDialog *w : window->findChildren<QvMessageDialog *>())
        if (w->isVisible())
            dialog = w;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->button()->text(), QStringLiteral("知道了"));
}

TEST_F(BookLogicTest, ASyncsRereadKeepsTheCatalogListUnlessItsRowsChanged)
{
    const Volume v1 = *await(VolumeHelper::insert(QStringLiteral("卷一"), book.id, false));
    const Article a = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                   QStringLiteral("甲"), book.id, v1.id, false));
    const Article b = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                   QStringLiteral("乙"), book.id, v1.id, false));
    const Article note = *await(ArticleHelper::insert(
        ArticleHelper::relateType(), QStringLiteral("设定"), book.id, QString(), false));
    logic->onInitState();
    QTRY_COMPARE(outline(*logic), QStringLiteral("卷一[甲 乙]"));
    QTRY_COMPARE(logic->relateNodes.get().size(), 1);
    int listChanges = 0, relateChanges = 0, rowAChanges = 0, rowBChanges = 0;
    const QObject context;
    logic->catalogNodes.watch(&context, [&] { ++listChanges; });
    logic->relateNodes.watch(&context, [&] { ++relateChanges; });
    const auto rowA = logic->getNode(a.id)->data;
    const auto rowB = logic->getNode(b.id)->data;
    const auto noteRow = logic->getNode(note.id)->data;
    rowA->watch(&context, [&] { ++rowAChanges; });
    rowB->watch(&context, [&] { ++rowBChanges; });
    auto syncRead = [] {
        EventBusUtils::eventBus().fire(EventSyncSuccess{});
        await(AppDb::barrier());
        settle();
        await(AppDb::barrier());
        settle();
    };

    // Another device renamed one chapter: only its row hears of it, the lists stay.
    ASSERT_EQ(await(ArticleHelper::updateTitle(b.id, QStringLiteral("乙新"))),
              WriteResult::Written);
    syncRead();
    EXPECT_EQ(outline(*logic), QStringLiteral("卷一[甲 乙新]"));
    EXPECT_EQ(listChanges, 0);
    EXPECT_EQ(relateChanges, 0);
    EXPECT_EQ(rowAChanges, 0);
    EXPECT_EQ(rowBChanges, 1);
    EXPECT_EQ(logic->getNode(b.id)->data, rowB);

    // Nothing changed at all: nothing is told.
    syncRead();
    EXPECT_EQ(listChanges + relateChanges + rowAChanges, 0);
    EXPECT_EQ(rowBChanges, 1);

    // A chapter added and the volume closed: the list is rebuilt, the rows still there keep
    // their data and the closed volume stays closed.
    logic->catalogNodes.update(
        [](QList<QvNode> &nodes) { nodes[0] = nodes[0].withExpanded(false); });
    listChanges = 0;
    (void)await(ArticleHelper::insert(ArticleHelper::chapterType(), QStringLiteral("丙"), book.id,
                                      v1.id, false));
    syncRead();
    EXPECT_EQ(outline(*logic), QStringLiteral("卷一[甲 乙新 丙]"));
    EXPECT_EQ(listChanges, 1);
    EXPECT_FALSE(logic->catalogNodes.get()[0].isExpanded);
    EXPECT_EQ(logic->getNode(a.id)->data, rowA);
    EXPECT_EQ(logic->getNode(b.id)->data, rowB);
    EXPECT_EQ(logic->getNode(note.id)->data, noteRow);
    EXPECT_EQ(rowAChanges, 0);
}

TEST_F(BookLogicTest, ReorderAndMoveEventsRereadOnlyTheirOwnBooksChapters)
{
    const Volume v1 = *await(VolumeHelper::insert(QStringLiteral("卷一"), book.id, false));
    const Volume v2 = *await(VolumeHelper::insert(QStringLiteral("卷二"), book.id, false));
    const Article a = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                   QStringLiteral("甲"), book.id, v1.id, false));
    logic->onInitState();
    QTRY_COMPARE(outline(*logic), QStringLiteral("卷一[甲] 卷二[]"));

    Article foreign = a;
    foreign.bookId = QStringLiteral("another-book");
    Article note = a;
    note.type = ArticleHelper::relateType();
    struct Case
    {
        const char *name;
        std::any event;
        bool rereads;
    };
    const Case cases[] = {
        {"a note moved", EventMoveToVolume{note}, false},
        {"another book's chapter moved", EventMoveToVolume{foreign}, false},
        {"volumes reordered", EventVolumeSort{}, true},
        {"own chapter moved", EventMoveToVolume{a}, true},
    };
    int added = 0;
    for (const Case &c : cases) {
        // A change the workspace has not heard of: only a re-read shows it.
        const QString name = QStringLiteral("新%1").arg(++added);
        (void)await(
            ArticleHelper::insert(ArticleHelper::chapterType(), name, book.id, v2.id, false));
        EventBusUtils::eventBus().fire(c.event);
        await(AppDb::barrier());
        settle();
        EXPECT_EQ(outline(*logic).contains(name), c.rereads)
            << c.name << ": " << outline(*logic).toStdString();
    }

    // A real move and a real reorder.
    ASSERT_TRUE(await(ArticleHelper::moveToVolume(a, v2.id)));
    QTRY_COMPARE(outline(*logic), QStringLiteral("卷一[] 卷二[新1 新2 新3 新4 甲]"));
    EXPECT_EQ(logic->getNode(a.id)->article()->volumeId, v2.id);
    ASSERT_EQ(await(VolumeHelper::sort({v2, v1})), WriteResult::Written);
    QTRY_COMPARE(outline(*logic), QStringLiteral("卷二[新1 新2 新3 新4 甲] 卷一[]"));
}

TEST_F(BookLogicTest, EscapeLeavesTheFindBarWhileAPopupIsOpen)
{
    openWindow([] { return new QWidget; });
    logic->workspace().findBarLogic.show();
    unawaited(PopupUtils::show(window.get(), QPointF(100, 100), new QWidget));
    QTRY_COMPARE(QvPopupView::shownCount(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(logic->workspace().keyHandler(escape));
    EXPECT_TRUE(logic->workspace().findBarLogic.visible.get());
    PopupUtils::dismiss();
    QTRY_COMPARE(QvPopupView::shownCount(), 0);
    EXPECT_FALSE(logic->workspace().keyHandler(escape));
    EXPECT_FALSE(logic->workspace().findBarLogic.visible.get());
}

TEST_F(BookLogicTest, ADeletedVolumeClosesTheTabsOfItsChapters)
{
    const Volume v = *await(VolumeHelper::insert(QStringLiteral("第一卷"), book.id, false));
    const Article a = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                   QStringLiteral("甲"), book.id, v.id, false));
    const Article loose = addArticle(QStringLiteral("乙"), QStringLiteral("二"));
    logic->onInitState();
    logic->workspace().openTabPage(a, false);
    logic->workspace().openTabPage(loose, false);
    await(VolumeHelper::remove(v, true));
    QTRY_COMPARE(tabIds(*logic), (QStringList{loose.id}));
}

// The book hears a deletion before its editor does: the catalog is read again first, so when the
// tab closes and the next one becomes current, the catalog that follows the current tab no
// longer lists the deleted chapter.
TEST_F(BookLogicTest, ADeletedChaptersTabClosesOnlyOnceTheCatalogNoLongerListsIt)
{
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    const Article b = addArticle(QStringLiteral("乙"), QStringLiteral("二"));
    logic->onInitState();
    QTRY_COMPARE(outline(*logic), QStringLiteral("甲 乙"));
    logic->workspace().openTabPage(a, false);
    logic->workspace().openTabPage(b, false);
    QStringList catalogAtClose;
    QObject probe;
    logic->workspace().tagLogics.watch(&probe, [&] { catalogAtClose.append(outline(*logic)); });

    await(ArticleHelper::remove(b, true));
    QTRY_COMPARE(tabIds(*logic), (QStringList{a.id}));
    EXPECT_EQ(catalogAtClose, (QStringList{QStringLiteral("甲")}));
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), a.id);
}

TEST_F(BookLogicTest, KeysShowAndHideTheFindBarWithoutConsumingThem)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool visible;
        bool replace;
    };
    const Case cases[] = {
        {Qt::Key_F, Qt::ControlModifier, true, false},
        {Qt::Key_R, Qt::ControlModifier, true, true},
        {Qt::Key_F, Qt::ControlModifier, true, false},
        {Qt::Key_Escape, Qt::NoModifier, false, false},
        {Qt::Key_Escape, Qt::NoModifier, false, false},
        {Qt::Key_F, Qt::NoModifier, false, false},
    };
    for (const Case &c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
        EXPECT_FALSE(logic->workspace().keyHandler(event));
        EXPECT_EQ(logic->workspace().findBarLogic.visible.get(), c.visible) << c.key;
        EXPECT_EQ(logic->workspace().findBarLogic.replaceMode.get(), c.replace) << c.key;
    }
    // Key-ups and repeats do nothing.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(logic->workspace().keyHandler(up));
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier, QString(), true);
    EXPECT_FALSE(logic->workspace().keyHandler(repeat));
    EXPECT_FALSE(logic->workspace().findBarLogic.visible.get());
}
