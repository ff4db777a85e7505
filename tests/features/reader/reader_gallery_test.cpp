// Renders the reader at 1050 x 720 to <build>/gallery/reader_*.png, so that anyone can look at
// it: a first page, a later page, a page half turned, the function view with its settings
// panel, every style and the dark mode. The checks only make sure the pictured states are the
// ones named.
#include "core/enums/enum_table.h"
#include "core/setting/setting_utils.h"
#include "features/reader/reader_logic.h"
#include "features/reader/reader_page.h"
#include "features/reader/widgets/reader_function_view.h"
#include "features/reader/widgets/reader_page_item.h"
#include "features/reader/widgets/reader_page_view.h"
#include "reader_fixture.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

// Apart from the files built in the same unit (see qv_test_area).
namespace reader_gallery_test {

namespace {

QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

const char *kProse =
    "　　雪是在黄昏时分落下来的。起初只是零星的几片，像谁不经意间抖落的纸屑，后来便密了，"
    "一层一层地覆在屋檐和石阶上。林深站在窗前，看着院子里那棵老槐树慢慢白了头，忽然想起"
    "十年前离开家的那个冬天，也是这样的雪。\n"
    "　　“你真的要走？”母亲那时问他。他没有回答，只是把行李箱的拉链拉上，又拉开，再拉上。"
    "箱子里装着几件旧衣服、一本翻烂了的《百年孤独》和一张 2014 年的火车票。\n"
    "　　后来他在城市里租了一间十二平米的房子，窗外是高架桥，夜里车灯连成一条不会熄灭的河。"
    "他在那条河边写了三本没人读的小说，第四本终于卖出去了，出版社的编辑说：“OK，就这样。”\n\n"
    "　　现在他回来了。\n";

class ReaderGalleryTest : public ReaderLibraryFixture
{
protected:
    void SetUp() override
    {
        ReaderLibraryFixture::SetUp();
        const Volume first = volume("第一卷");
        QString text;
        for (int i = 0; i < 6; ++i)
            text += QString::fromUtf8(kProse);
        for (const char *name : {"第一章 归途", "第二章 雪夜", "第三章 旧信"})
            chapters.append(chapter(name, first.id, text));
        openBook();
    }

    void TearDown() override
    {
        delete page;
        ReaderLibraryFixture::TearDown();
    }

    void openReader()
    {
        page = new ReaderPage(chapters[1]);
        page->resize(1050, 720);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
        ReaderLogic &logic = page->logic();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const int at = int(logic.pageController.page());
                return logic.pages.get().size() > at &&
                       logic.pages.get()[at]->article.id == chapters[1].id;
            },
            5000));
    }

    void save(const QString &name)
    {
        QTest::qWait(20);
        ASSERT_TRUE(page->grab().save(galleryDir() + QStringLiteral("/reader_") + name +
                                      QStringLiteral(".png")));
    }

    int firstPageOfShown() const { return int(page->logic().pageController.page()); }

    QList<Article> chapters;
    ReaderPage *page = nullptr;
};

TEST_F(ReaderGalleryTest, Pages)
{
    openReader();
    ReaderLogic &logic = page->logic();
    const int first = firstPageOfShown();
    ASSERT_NE(page->item(first), nullptr);
    EXPECT_EQ(page->item(first)->bean().index, 0);
    save(QStringLiteral("first_page"));

    logic.pageController.jumpToPage(first + 1);
    EXPECT_EQ(page->item(first + 1)->bean().index, 1);
    save(QStringLiteral("later_page"));

    logic.pageController.setPage(first + 1.45);
    EXPECT_TRUE(page->pageView()->shadow()->isVisible());
    save(QStringLiteral("half_turned"));
    logic.pageController.jumpToPage(first + 1);
}

TEST_F(ReaderGalleryTest, FunctionViewWithItsSettingPanel)
{
    openReader();
    ReaderLogic &logic = page->logic();
    logic.functionViewVisible.set(true);
    logic.settingPanelVisible.set(true);
    EXPECT_TRUE(page->functionView()->settingPanel()->isVisible());
    save(QStringLiteral("function_view"));
}

TEST_F(ReaderGalleryTest, EveryStyleAndTheDarkMode)
{
    openReader();
    ReaderLogic &logic = page->logic();
    for (ReaderStyle style : enumValues<ReaderStyle>()) {
        logic.setReaderStyle(style);
        save(QStringLiteral("style_") + enumKey(style));
    }
    logic.setReaderStyle(ReaderStyle::parchment);
    logic.toggleReaderDarkMode();
    save(QStringLiteral("dark_mode"));
}

} // namespace

} // namespace reader_gallery_test
