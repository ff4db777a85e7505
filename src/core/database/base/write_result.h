#pragma once

// What a write of one row did. Gone: the row is missing or a tombstone ("del"), so nothing was
// written, no event fires and the sync-needed flag stays as it was.
enum class WriteResult {
    Written,
    Unchanged,
    Gone,
};
