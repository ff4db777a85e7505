#pragma once

#include <QtGlobal>

namespace MemoryUtils {

// Asks the system to back a large buffer with huge pages where it can (Linux, transparent
// huge pages on request), before the buffer is first written. Writing fresh memory costs one
// page fault per 4 KB page, and on a virtual machine a fault is dear: a body of 64 MB takes
// about a quarter of a second in faults alone, and a few milliseconds in 2 MB pages. A hint
// only: the buffer works the same without it.
void adviseHugePages(void *data, qsizetype size);

} // namespace MemoryUtils
