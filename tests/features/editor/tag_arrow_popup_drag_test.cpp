// Reordering the open tabs in the tab popup by a row's handle, with real mouse events.
#include "aids/aids_fixture.h"

// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/editor/tag_page/editor_tag_arrow_popup.h"
#include "features/editor/tag_page/tag_logic.h"

#include <QAbstractScrollArea>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QTest>

namespace {

class TagArrowPopupDragTest : public AidsFixture
{
protected:
    void SetUp() override
    {
        AidsFixture::SetUp();
        const Book book = *await(
            BookHelper::insert(QString::fromUtf8("书"), QString::fromUtf8("作者"),
                               QString::fromUtf8("新作品"), QString(), false, false, QString()));
        bookLogic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
        for (const char *name : {"甲", "乙", "丙"}) {
            const Article chapter = *await(ArticleHelper::insert(
                ArticleHelper::chapterType(), QString::fromUtf8(name), book.id, QString(), false));
            bookLogic->workspace().openTabPage(chapter, false);
        }
        openWindow(800, 600);
    }

    void TearDown() override
    {
        ControllerRegistry::clear();
        AidsFixture::TearDown();
    }

    QStringList tabNames() const
    {
        QStringList names;
        for (TagLogic *tab : bookLogic->workspace().tagLogics.get())
            names << tab->article().name;
        return names;
    }

    static void moveHeld(QWidget *widget, QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    BookLogic *bookLogic = nullptr;
};

TEST_F(TagArrowPopupDragTest, TheDraggedRowIsRaisedFollowsThePointerAndLandsInItsSlot)
{
    ASSERT_EQ(tabNames(), strs({"甲", "乙", "丙"}));
    auto *popup = new EditorTagArrowPopup(window->navigator());
    popup->move(20, 20);
    popup->QWidget::show();
    TestUtils::drainEvents();
    ASSERT_EQ(popup->rows().size(), 3);
    EXPECT_EQ(popup->dragProxy(), nullptr);

    // The first row's handle sits left of the close button at the right edge.
    const qreal rowHeight = 40 * 0.95;
    const QPoint handle(popup->width() - 24 - 12 - 4, qRound(4 * 0.95 + rowHeight / 2));
    QTest::mousePress(popup, Qt::LeftButton, {}, handle);
    QWidget *proxy = popup->dragProxy();
    ASSERT_NE(proxy, nullptr);
    const int top = proxy->y();
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(proxy->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->color().rgba(), 0x60000000u);
    // Elevation 3 reached over 200 ms: blurred 6, 1.5 below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shadow->blurRadius() == 6.0; }, 2000));
    EXPECT_EQ(shadow->offset(), QPointF(0, 1.5));

    // Two rows down: the stand-in follows; the drop puts 甲 after 丙.
    const QPoint below = handle + QPoint(0, qRound(2 * rowHeight));
    moveHeld(popup, below);
    EXPECT_EQ(proxy->y(), top + qRound(2 * rowHeight));
    QTest::mouseRelease(popup, Qt::LeftButton, {}, below);
    TestUtils::drainEvents();
    EXPECT_EQ(popup->dragProxy(), nullptr);
    EXPECT_EQ(tabNames(), strs({"乙", "丙", "甲"}));
}

} // namespace
