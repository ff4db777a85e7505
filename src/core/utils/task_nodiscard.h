#pragma once

// Included ahead of every source file by the build. A QCoro::Task that nobody awaits and nobody
// hands to unawaited() is a step that silently runs on its own and loses its exception, so the
// task type is declared [[nodiscard]] here, before QCoro declares it: dropping one is a compile
// error. This first declaration carries no default argument; QCoro's own adds it.
namespace QCoro {
template <typename T> class [[nodiscard]] Task;
} // namespace QCoro
