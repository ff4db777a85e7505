#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_volume/volume.h"

#include <QString>
#include <QStringList>

// The library events fired on EventBusUtils::eventBus() after the store has written a row.

// Empty base of the two group events.
struct Event
{
};

// A book was created; the row as read back after the insert.
struct EventBookAdd
{
    Book book;
};

// A book row changed.
struct EventBookUpdate
{
    QString bookId;
};

struct EventBookDelete
{
};

struct EventGroupAdd : Event
{
};

struct EventGroupUpdate : Event
{
};

struct EventGroupDelete
{
};

// The shelf order of books and groups changed.
struct EventShelfSort
{
};

// A volume was created; the row as read back.
struct EventVolumeAdd
{
    Volume volume;
};

// A volume changed; the volume as written.
struct EventVolumeUpdate
{
    Volume volume;
};

// A volume of that book was deleted.
struct EventVolumeDelete
{
    QString bookId;
};

struct EventVolumeSort
{
};

// A chapter or related note was created; the row as read back.
struct EventArticleAdd
{
    Article article;
};

// An article changed; the row as read back after the update.
struct EventArticleUpdate
{
    Article article;
};

// An article was deleted; the article as it was.
struct EventArticleDelete
{
    Article article;
};

// Articles of that book and type ("chapter" or "relate") were reordered.
struct EventArticleSort
{
    QString bookId;
    QString type;
};

// Many articles of that book changed at once (a replace across the book): one event for
// all of them, so listeners reload once instead of once per article.
struct EventArticleReplace
{
    QString bookId;
};

// An article was moved to another volume; the article after the move.
struct EventMoveToVolume
{
    Article article;
};

// A whole-library sync finished successfully. The articles it removed whose texts this install
// had changed since its last sync went into the recycle bin first: their ids and names.
struct EventSyncSuccess
{
    QStringList keptIds;
    QStringList keptNames;
};
