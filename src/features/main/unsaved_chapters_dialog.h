#pragma once

#include "core/document/chapter_document_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ChapterDocument;

// Asked on the way out when chapters could not be stored (a full disk, a file that cannot be
// written): try again, keep their texts in a file the writer picks, or quit all the same.
// Closing the dialog keeps the window open.
namespace UnsavedChaptersDialog {

QCoro::Task<ChapterDocumentService::UnsavedChoice> ask(QString reason,
                                                       QList<ChapterDocument *> unsaved);
// The texts as the file keeps them: each chapter's name, a blank line and its text.
QString fileText(const QList<ChapterDocument *> &unsaved);
// Writes text to path as UTF-8, whole or not at all; false when it could not be written.
bool writeFile(const QString &path, const QString &text);

} // namespace UnsavedChaptersDialog
