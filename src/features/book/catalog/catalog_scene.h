#pragma once

// The host of a catalog: a book page, the editor window's side panel (or the phone editor's
// sheet), or the reader's sheet.
enum class CatalogScene { bookPage, editorPage, readerPage };
