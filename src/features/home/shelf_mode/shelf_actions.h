#pragma once

#include "core/database/shelf_helper.h"

// What a tap on a shelf item does: a book opens its workspace, a group its page.
namespace ShelfActions {
void open(const ShelfItem &item);
// The item's sheet (the list and classic modes).
void openSheet(const ShelfItem &item);
} // namespace ShelfActions
