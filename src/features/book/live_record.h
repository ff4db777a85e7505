#pragma once

#include "core/database/base/base.h"

#include <optional>

// A record read again by id counts as gone when the store no longer has it or only keeps its
// tombstone (a row marked "del" waiting to be synced away).
namespace LiveRecord {

template <typename T> std::optional<T> live(std::optional<T> record)
{
    if (record && record->sync == SyncMark::del())
        return std::nullopt;
    return record;
}

} // namespace LiveRecord
