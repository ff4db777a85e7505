#pragma once

class MainHeader;

// For the tests that drive the real executable: one diagnostic line with where every part of
// the header lies after a resize, "header laid out at <width>: <part> <x> <y> <w> <h>; ...",
// in header coordinates, left to right. Only while diagnostics are on (see UiReport).
namespace MainHeaderReport {
void report(const MainHeader *header);
} // namespace MainHeaderReport
