#pragma once

// Qt's own texts (file dialogs, standard buttons, the text fields' context menu) in Chinese,
// from the translations Qt ships ("qtbase_zh_CN"). The UI is Chinese only, so the locale of the
// system does not choose them.
namespace QvQtTranslations {
// Installs the translations into the application once; false when they are not installed
// (Qt's texts then stay in English).
bool install();
} // namespace QvQtTranslations
