#pragma once

#include "core/sync/sync_from.h"
#include "core/sync/sync_table_data.h"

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
// The pushed rows' markers, then the reply's rows, in one transaction: any failure rolls both
// back. Answers whether changes are still pending afterwards. Throws SignedOut when the
// session ended.
bool applyReply(DbConnection &db, quint64 session, const SyncTableData &pushed,
                const SyncTableData &reply, qint64 now);

} // namespace SyncRunSteps
