// The reader's controller on a real library file: a book of two volumes (the first collapsed),
// a chapter outside them and the four related notes, read through the open book's controller.
#include "core/setting/setting_utils.h"
#include "features/reader/reader_logic.h"
#include "reader_fixture.h"
#include "support/fake_clock.h"
#include "widgets/sys_bar_controller.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReaderLogicTest : public ReaderLibraryFixture
{
protected:
    void SetUp() override
    {
        ReaderLibraryFixture::SetUp();
        const Volume first = volume("第一卷");
        const Volume second = volume("第二卷");
        chapters.append(chapter("第一章", first.id, prose(3000)));
        chapters.append(chapter("第二章", first.id, prose(5000)));
        chapters.append(chapter("第三章", second.id, prose(2000)));
        chapters.append(chapter("第四章", {}, prose(1200)));
        openBook();
    }

    static QString prose(int length)
    {
        QString text;
        while (text.size() < length)
            text += QStringLiteral(
                "\u3000\u3000夜色深沉，远处的山峦隐没在雾里。他推开门，风雪扑面而来。\n");
        text.truncate(length);
        return text;
    }

    // Opens a reader on article and waits until it shows that article's first page.
    ReaderLogic *open(const Article &article)
    {
        ReaderLogic *reader = ControllerRegistry::put(std::make_unique<ReaderLogic>(article));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows(reader, article.id, 0); }, 5000));
        return reader;
    }

    static bool shows(ReaderLogic *reader, const QString &id, int index)
    {
        const QList<ReaderPagePtr> &pages = reader->pages.get();
        const int at = int(reader->pageController.page());
        return at < pages.size() && pages[at]->article.id == id && pages[at]->index == index;
    }

    static QStringList articleRuns(const QList<ReaderPagePtr> &pages)
    {
        QStringList runs;
        for (const ReaderPagePtr &page : pages) {
            if (runs.isEmpty() || runs.last() != page->article.id)
                runs.append(page->article.id);
        }
        return runs;
    }

    static QList<ReaderPagePtr> pagesOf(const ReaderLogic *reader, const QString &id)
    {
        QList<ReaderPagePtr> found;
        for (const ReaderPagePtr &page : reader->pages.get()) {
            if (page->article.id == id)
                found.append(page);
        }
        return found;
    }

    QStringList ids(std::initializer_list<int> indexes) const
    {
        QStringList out;
        for (int i : indexes)
            out.append(chapters[i].id);
        return out;
    }

    QList<Article> chapters;
};

TEST_F(ReaderLogicTest, TheCatalogListReadsEveryChapterThenTheNotes)
{
    // Collapsed or not, a volume's chapters are read; the reverse setting does not apply.
    SettingUtils::isCatalogReverse().setValue(true);
    QList<QvNode> collapsed;
    for (const QvNode &node : bookLogic->catalogNodes.get())
        collapsed.append(node.withExpanded(false));
    const QList<SimpleArticle> list =
        ReaderLogic::catalogArticles(collapsed, bookLogic->relateNodes.get());
    ASSERT_EQ(list.size(), 8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list[i].id, chapters[i].id);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(list[i].type, ArticleHelper::relateType());
}

TEST_F(ReaderLogicTest, OpensAnArticleBetweenItsNeighboursOnItsFirstPage)
{
    ReaderLogic *reader = open(chapters[1]);
    EXPECT_EQ(articleRuns(reader->pages.get()), ids({0, 1, 2}));
    const QList<ReaderPagePtr> second = pagesOf(reader, chapters[1].id);
    ASSERT_GT(second.size(), 2);
    EXPECT_EQ(reader->pages.get().indexOf(second.first()), int(reader->pageController.page()));
    EXPECT_EQ(reader->curArticle()->id, chapters[1].id);
    EXPECT_EQ(second.first()->bookName, QStringLiteral("长夜将尽"));
    QString joined;
    for (const ReaderPagePtr &page : second) {
        EXPECT_EQ(page->total, second.size());
        joined += page->text;
    }
    EXPECT_EQ(joined, chapters[1].text);
}

TEST_F(ReaderLogicTest, TheFirstArticleHasNoPreviousAndTheLastNotesNoNext)
{
    ReaderLogic *reader = open(chapters[0]);
    EXPECT_EQ(articleRuns(reader->pages.get()), ids({0, 1}));
    EXPECT_DOUBLE_EQ(reader->pageController.page(), 0);
    ControllerRegistry::dispose<ReaderLogic>();

    const QvNode last = bookLogic->relateNodes.get().last();
    const Article note = *await(ArticleHelper::queryById(last.id));
    reader = open(note);
    const QStringList runs = articleRuns(reader->pages.get());
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.last(), note.id);
}

TEST_F(ReaderLogicTest, ComingToTheEdgeRebuildsAroundItWithTheSamePages)
{
    ReaderLogic *reader = open(chapters[2]);
    EXPECT_EQ(articleRuns(reader->pages.get()), ids({1, 2, 3}));
    const QList<ReaderPagePtr> second = pagesOf(reader, chapters[1].id);
    const QList<ReaderPagePtr> third = pagesOf(reader, chapters[2].id);

    // Back to the first page of the list: the first page of chapter two.
    reader->pageController.jumpToPage(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return articleRuns(reader->pages.get()) == ids({0, 1, 2});
        },
        5000));
    // The reader stays on that page, and chapters two and three were taken over, not cut.
    EXPECT_EQ(reader->pages.get().value(int(reader->pageController.page())), second.first());
    EXPECT_EQ(pagesOf(reader, chapters[1].id), second);
    EXPECT_EQ(pagesOf(reader, chapters[2].id), third);

    // On to the last page of the list: the last page of chapter three, which gets its next.
    reader->pageController.jumpToPage(int(reader->pages.get().size()) - 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return articleRuns(reader->pages.get()) == ids({1, 2, 3});
        },
        5000));
    EXPECT_EQ(reader->pages.get().value(int(reader->pageController.page())), third.last());
    EXPECT_EQ(pagesOf(reader, chapters[1].id), second);
    EXPECT_EQ(pagesOf(reader, chapters[2].id), third);
}

TEST_F(ReaderLogicTest, AMissingArticleGivesNoPagesAndItsNeighboursStillLoad)
{
    await(ArticleHelper::remove(chapters[2], false));
    ReaderLogic *reader = open(chapters[1]);
    EXPECT_EQ(articleRuns(reader->pages.get()), ids({0, 1}));
    ControllerRegistry::dispose<ReaderLogic>();

    // Opened on the gone article itself: its neighbours, from the one after it.
    reader = ControllerRegistry::put(std::make_unique<ReaderLogic>(chapters[2]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->pages.get().isEmpty(); }, 5000));
    EXPECT_EQ(articleRuns(reader->pages.get()), ids({1, 3}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(reader, chapters[3].id, 0); }, 5000));
}

TEST_F(ReaderLogicTest, AnArticleOutsideTheCatalogIsShownAlone)
{
    const Book other =
        *await(BookHelper::insert(QStringLiteral("别书"), {}, {}, {}, false, false, {}));
    Article stray = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                 QStringLiteral("外章"), other.id, {}, false));
    (void)await(ArticleHelper::updateText(stray.id, QString()));
    ReaderLogic *reader = open(stray);
    EXPECT_EQ(articleRuns(reader->pages.get()), QStringList{stray.id});
    // An empty chapter still has its one page.
    ASSERT_EQ(reader->pages.get().size(), 1);
    EXPECT_EQ(reader->pages.get().first()->text, QString());
}

TEST_F(ReaderLogicTest, AFontChangeCutsAgainAndShowsTheFirstPageOfTheArticleRead)
{
    ReaderLogic *reader = open(chapters[1]);
    const QList<ReaderPagePtr> before = pagesOf(reader, chapters[1].id);
    reader->pageController.jumpToPage(int(reader->pages.get().indexOf(before[2])));
    reader->setReaderFontSize(26);
    EXPECT_DOUBLE_EQ(SettingUtils::readerFontSize().getValue(), 26);
    await(reader->reOpenArticle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(reader, chapters[1].id, 0); }, 5000));
    const QList<ReaderPagePtr> after = pagesOf(reader, chapters[1].id);
    EXPECT_GT(after.size(), before.size());
    EXPECT_NE(after.first(), before.first());
    EXPECT_EQ(articleRuns(reader->pages.get()), ids({0, 1, 2}));
    EXPECT_DOUBLE_EQ(reader->lineHeight(), 18.0 / 25 + 1);
    EXPECT_DOUBLE_EQ(reader->textStyle().fontSize, 26 * 0.95);
}

TEST_F(ReaderLogicTest, ReadingWritesNothingToTheLibrary)
{
    const auto rows = [&] {
        QList<std::optional<Article>> all;
        for (const SimpleArticle &header : ReaderLogic::catalogArticles(
                 bookLogic->catalogNodes.get(), bookLogic->relateNodes.get()))
            all.append(await(ArticleHelper::queryById(header.id)));
        return all;
    };
    const auto before = rows();
    ReaderLogic *reader = open(chapters[1]);
    reader->pageController.jumpToPage(0);
    (void)QTest::qWaitFor([&] { return articleRuns(reader->pages.get()).size() == 2; }, 3000);
    await(reader->reOpenArticle());
    ControllerRegistry::dispose<ReaderLogic>();
    EXPECT_EQ(rows(), before);
}

TEST_F(ReaderLogicTest, AReaderClosedWhileLoadingIsLeftAlone)
{
    ReaderLogic *reader = ControllerRegistry::put(std::make_unique<ReaderLogic>(chapters[1]));
    QPointer<ReaderLogic> watched(reader);
    ControllerRegistry::dispose<ReaderLogic>();
    EXPECT_TRUE(watched.isNull());
    // The loads it started come back to nobody.
    await(AppDb::barrier());
    QTest::qWait(50);
}

TEST_F(ReaderLogicTest, AResizeCutsAgainOnceItHasRested)
{
    ReaderLogic *reader = open(chapters[1]);
    FakeClock clock;
    const ReaderPagePtr first = pagesOf(reader, chapters[1].id).first();
    ScreenUtils::screenSize().set(QSizeF(800, 720));
    clock.advance(150);
    ScreenUtils::screenSize().set(QSizeF(700, 720));
    clock.advance(199);
    EXPECT_EQ(pagesOf(reader, chapters[1].id).first(), first);
    clock.advance(1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pagesOf(reader, chapters[1].id).first() != first; }, 5000));
    EXPECT_DOUBLE_EQ(reader->cutArea().width(), 660);
}

TEST_F(ReaderLogicTest, TheFunctionViewShowsThirtyMillisecondsAfterATap)
{
    ReaderLogic *reader = open(chapters[0]);
    FakeClock clock;
    reader->settingPanelVisible.set(true);
    reader->showFunctionView();
    EXPECT_FALSE(reader->functionViewVisible.get());
    clock.advance(29);
    EXPECT_FALSE(reader->functionViewVisible.get());
    clock.advance(1);
    EXPECT_TRUE(reader->functionViewVisible.get());
    EXPECT_FALSE(reader->settingPanelVisible.get());
    EXPECT_FALSE(reader->sysBarController->isFullScreen());
    reader->closeFunctionView();
    EXPECT_FALSE(reader->functionViewVisible.get());
    EXPECT_TRUE(reader->sysBarController->isFullScreen());
}

TEST_F(ReaderLogicTest, ColoursFollowTheStyleTable)
{
    ReaderLogic *reader = open(chapters[0]);
    const struct
    {
        ReaderStyle style;
        QRgb font;
    } table[] = {{ReaderStyle::white, 0xFF222222},
                 {ReaderStyle::eye, 0xFF203010},
                 {ReaderStyle::pink, 0xFF703040},
                 {ReaderStyle::parchment, 0xFF302010}};
    for (const auto &row : table) {
        reader->setReaderStyle(row.style);
        EXPECT_EQ(reader->getFontColor().rgba(), row.font);
    }
    EXPECT_EQ(reader->getBackground().image, QStringLiteral("assets/papers/羊皮纸.png"));
    reader->setReaderStyle(ReaderStyle::pink);
    EXPECT_EQ(reader->getBackground().colour.rgba(), 0xFFFADCDFu);
    reader->toggleReaderDarkMode();
    EXPECT_EQ(reader->getFontColor().rgba(), 0xFFAAAAAAu);
    EXPECT_EQ(reader->getBackground().colour.rgba(), 0xFF383838u);
    // The style tabs still store the style under the dark mode.
    reader->setReaderStyle(ReaderStyle::eye);
    EXPECT_EQ(SettingUtils::readerStyle().getValue(), ReaderStyle::eye);
    EXPECT_EQ(reader->getFontColor().rgba(), 0xFFAAAAAAu);
}

} // namespace
