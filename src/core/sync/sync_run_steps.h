#pragma once

#include "core/beans/sync_from.h"
#include "core/beans/sync_table_data.h"

#include <QStringList>

class DbConnection;

// The store steps of one sync run, each run as one job on the store thread.
namespace SyncRunSteps {

// Thrown inside the run once the sign-in it started under has ended: nothing more is written.
struct SignedOut
{
};

// The pending rows and every row's marker entry, read in one job so they agree.
SyncFrom readPending(DbConnection &db);
// The copy that is sent: deleted texts go empty, and a cover that is still a local file (its
// upload failed, or it names a file of another machine) goes as "". Rows it leaves as they
// are stay shared with from.
SyncFrom sentCopy(SyncFrom from);

// Steps 5 and 6 in one job: the pending rows and the copy that is sent, made on the store
// thread, so the window never copies ten thousand rows.
struct Outgoing
{
    SyncFrom pending;
    SyncFrom sent;
};
Outgoing readOutgoing(DbConnection &db);
// What an apply left behind.
struct Applied
{
    // Changes are still pending afterwards.
    bool stillPending = false;
    // The articles the reply removed whose texts this install had changed since its last sync
    // (they were in the push): each went into the recycle bin first, with its last text.
    QStringList keptIds;
    QStringList keptNames;
};
// The pushed rows' markers, then the reply's rows, in one transaction: any failure rolls both
// back. Throws SignedOut when the session ended.
Applied applyReply(DbConnection &db, quint64 session, const SyncTableData &pushed,
                   const SyncTableData &reply, qint64 now);
// Before the reply's deletions are applied: every article it removes that the push carried
// with a change of this install's goes into the recycle bin, as a deletion here would.
void keepChangedArticles(DbConnection &db, const QList<Article> &pushed,
                         const QList<Article> &reply, qint64 now, Applied &applied);

} // namespace SyncRunSteps
