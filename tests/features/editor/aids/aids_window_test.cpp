// The aids with the real editor window around them.
#include "aids_fixture.h"

// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/editor/tag_page/tag_logic.h"

#include <QAbstractScrollArea>
#include <QTest>

namespace {

class AidsWindowTest : public AidsFixture
{
protected:
    void TearDown() override
    {
        SpeedUtils::uninstall();
        ControllerRegistry::clear();
        AidsFixture::TearDown();
    }

    void tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1000);
            await(AppDb::barrier());
        }
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            TestUtils::drainEvents();
            QTest::qWait(5);
        }
    }
};

// The run belongs to the writing session, not to one book's window: closing the window keeps
// it, and its ticks go on booking this device's writing time.
TEST_F(AidsWindowTest, TheTypingSpeedRunOutlivesTheEditorWindow)
{
    SpeedUtils::install();
    const Book book =
        *await(BookHelper::insert(QString::fromUtf8("长夜"), QString::fromUtf8("作者"),
                                  QString::fromUtf8("新作品"), QString(), false, false, QString()));
    const Article chapter = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QString::fromUtf8("第一章"), book.id, QString(), false));
    openWindow(1050, 720);
    EditorPageDesktop::start(book);
    settle();
    auto *page = window->findChild<EditorPageDesktop *>();
    ASSERT_NE(page, nullptr);
    page->bookLogic()->workspace().openTabPage(chapter, false);
    settle();
    TagLogic *tab = page->bookLogic()->workspace().curTagLogic.get();
    ASSERT_NE(tab, nullptr);
    tab->textController()->setText(QString::fromUtf8("夜深了，他还在写。"));
    await(ChapterDocumentService::instance().flush());
    await(AppDb::barrier());
    ASSERT_TRUE(SpeedUtils::isRunning());
    tick(2);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 2000);

    await(EditorPageDesktop::closeOf(book.id));
    settle();
    EXPECT_EQ(window->findChild<EditorPageDesktop *>(), nullptr);
    EXPECT_EQ(ControllerRegistry::find<BookLogic>(), nullptr);
    EXPECT_TRUE(SpeedUtils::isRunning());
    EXPECT_EQ(SpeedUtils::state(), SpeedState::speeding);
    tick(3);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 5000);
    EXPECT_EQ(SpeedUtils::idleSeconds(), 5);
    const QList<Stat> rows = myRowsOf(TimeUtils::today());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].writeDuration, 5000);
}

} // namespace
