#pragma once

#include "core/database/db_fixture.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/font/font_utils.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"

#include <QTest>

// A real library file with one book ("长夜将尽", with its four related notes), a 1050 x 720
// window size and the open book's controller, for the reader to read from.
class ReaderLibraryFixture : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        await(FontSettingUtils::initDefaultFontFamily());
        ScreenUtils::screenSize().set(QSizeF(1050, 720));
        book = *await(BookHelper::insert(QStringLiteral("长夜将尽"), {}, {}, {}, false, true, {}));
    }

    void TearDown() override
    {
        ControllerRegistry::clear();
        DbFixture::TearDown();
    }

    Volume volume(const char *name)
    {
        return *await(VolumeHelper::insert(QString::fromUtf8(name), book.id, false));
    }

    Article chapter(const char *name, const QString &volumeId, const QString &text)
    {
        Article article = *await(ArticleHelper::insert(
            ArticleHelper::chapterType(), QString::fromUtf8(name), book.id, volumeId, false));
        (void)await(ArticleHelper::updateText(article.id, text));
        article.text = text;
        return article;
    }

    // Registers the book's controller with its catalog read from the store.
    void openBook()
    {
        bookLogic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
        await(bookLogic->refreshCatalogNodes());
        await(bookLogic->refreshRelateNodes());
    }

    Book book;
    BookLogic *bookLogic = nullptr;
};
