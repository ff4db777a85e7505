#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_volume/volume.h"

#include <QList>
#include <QString>

// What one search found, with the key it was made for: the book hits (the whole library only),
// the volume hits, the chapter hits and the related-note hits, at most 200 each, in the store's
// order.
struct SearchResult
{
    QString key;
    QList<Book> books;
    QList<VolumeSearchResult> volumes;
    QList<ArticleSearchResult> chapters;
    QList<ArticleSearchResult> notes;
};
