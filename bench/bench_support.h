#pragma once

namespace BenchSupport {
// True when ctest runs the benchmark only to see that it still works.
bool smoke();
} // namespace BenchSupport
