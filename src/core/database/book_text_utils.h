#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_volume/volume.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The plain-text export of a whole book: headings and texts in reading order, "\n" only,
// nothing trimmed, no byte-order mark.
class BookTextUtils
{
public:
    BookTextUtils() = delete;

    // What the export reads of a book, each list in stored order.
    struct Parts
    {
        struct VolumeChapters
        {
            Volume volume;
            QList<Article> chapters;
        };
        QList<VolumeChapters> volumes;
        QList<Article> looseChapters;
        QList<Article> notes;
    };

    // Volumes with their chapters ("V C" headings), then the chapters without volume, then the
    // related notes; each heading and each text followed by two line feeds.
    static QString build(const Parts &parts, bool withChapters, bool withNotes);
    // Reads the book's rows from the store and builds the text on the worker pool.
    static QCoro::Task<QString> generate(QString bookId, bool withChapters, bool withNotes);
};
