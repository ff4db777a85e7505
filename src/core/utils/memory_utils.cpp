#include "core/utils/memory_utils.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

void MemoryUtils::adviseHugePages(void *data, qsizetype size)
{
#if defined(MADV_HUGEPAGE)
    // Only whole huge pages inside the buffer can be backed so; below that it is not worth a
    // system call.
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    if (!data || size < qsizetype(4 * hugePage))
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (begin + std::uintptr_t(size)) & ~(hugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
