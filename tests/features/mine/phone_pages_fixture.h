#pragma once

#include "core/database/tb_article/article_helper.h"
#include "core/user/user_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/worker_manger_utils.h"
#include "features/home/shelf_fixture.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_text.h"

// The phone-layout pages in a real window on a real library: the phone size and the desktop
// default, pages pushed through the navigator.
class PhonePagesFixture : public ShelfFixture
{
protected:
    static constexpr QSize kPhone{390, 844};
    static constexpr QSize kDesktop{1050, 720};

    void SetUp() override
    {
        ShelfFixture::SetUp();
        await(WorkerMangerUtils::init());
        AppInfo::version = QStringLiteral("1.0.0");
        AppInfo::buildNumber = QStringLiteral("1");
    }
    void TearDown() override
    {
        ShelfFixture::TearDown();
        UserUtils::user().set(std::nullopt);
    }

    // Opens the window on an empty home and pushes the page built by builder.
    template <typename Page> Page *push(std::function<Page *()> builder, QSize size = kPhone)
    {
        openWindow([] { return new QWidget; }, size);
        Page *page = builder();
        NavigatorUtils::pushPage(page);
        settle();
        return page;
    }

    // A chapter of the book with the given word totals (all characters, text only).
    Article addChapter(const Book &book, qint64 all, qint64 text)
    {
        Article chapter = *await(ArticleHelper::insert(
            QStringLiteral("chapter"), QStringLiteral("第一章"), book.id, QString(), false));
        chapter.wordsNumAll = all;
        chapter.wordsNumText = text;
        return *await(ArticleHelper::update(chapter, false));
    }

    // Every shown text of the page lies inside the window and has the room it asks for.
    void expectNothingClipped(QWidget *page)
    {
        const QRect inside = window->rect();
        for (const QvText *text : page->findChildren<QvText *>()) {
            if (!text->isVisible() || text->text().isEmpty())
                continue;
            const QRect box(text->mapTo(window.get(), QPoint(0, 0)), text->size());
            EXPECT_GE(box.left(), inside.left()) << text->text().toStdString();
            EXPECT_LE(box.right(), inside.right()) << text->text().toStdString();
            EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
        }
    }

    static void longPress(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
        QTest::qWait(700);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
};
