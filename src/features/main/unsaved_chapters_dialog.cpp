#include "features/main/unsaved_chapters_dialog.h"

#include "core/document/chapter_document.h"
#include "core/utils/file_utils.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text.h"

#include <QPointer>
#include <QSaveFile>
#include <memory>

namespace UnsavedChaptersDialog {

using Choice = ChapterDocumentService::UnsavedChoice;

QString fileText(const QList<ChapterDocument *> &unsaved)
{
    QString text;
    for (ChapterDocument *document : unsaved) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += document->title().text() + QStringLiteral("\n\n") + document->text().text();
    }
    return text;
}

bool writeFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

QString namesOf(const QList<ChapterDocument *> &unsaved)
{
    QStringList names;
    for (ChapterDocument *document : unsaved)
        names.append(QStringLiteral("《") + document->title().text() + QStringLiteral("》"));
    return names.join(QStringLiteral("、"));
}

// One question: which of the three the writer chose, stay when the dialog was closed.
QCoro::Task<Choice> askOnce(const QString &reason, const QList<ChapterDocument *> &unsaved)
{
    auto choice = std::make_shared<Choice>(Choice::stay);
    auto *dialog = new QvDialog;
    auto *title = new QvText(QStringLiteral("有章节未能保存"));
    title->setFontSize(17);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    title->setBoxPadding(QMarginsF(20, 15, 20, 0));
    dialog->setHeader(title);
    auto *message =
        new QvText(QStringLiteral("保存失败：") + reason + QStringLiteral("\n") + namesOf(unsaved) +
                   QStringLiteral("中还有未保存的文字。退出前可以再试一次，"
                                  "或把这些文字另存为文件。"));
    message->setColorRole(&QvBaseTheme::text66);
    message->setLineHeight(1.5);
    message->setBoxPadding(QMarginsF(20, 15, 20, 20));
    dialog->setBody(message);
    QPointer<QvDialog> guard(dialog);
    auto button = [&](const QString &text, QColor QvBaseTheme::*colour, QvFooterCorners corners,
                      Choice picked) {
        auto *made = new QvDialogFooterButton(text, colour, corners, [guard, choice, picked] {
            *choice = picked;
            if (guard)
                guard->closeDialog();
        });
        UiReport::positionAtFirstPaint(QStringLiteral("unsaved dialog ") + text, made);
        return made;
    };
    dialog->setFooter(new QvDialogFooter({button(QStringLiteral("仍然退出"), &QvBaseTheme::danger,
                                                 QvFooterCorners::BottomLeft, Choice::quit),
                                          button(QStringLiteral("另存为文件"), &QvBaseTheme::text33,
                                                 QvFooterCorners{0}, Choice::keepInFile),
                                          button(QStringLiteral("重试"), &QvBaseTheme::theme,
                                                 QvFooterCorners::BottomRight, Choice::retry)},
                                         1));
    co_await DialogUtils::showCenterDialog(dialog, true);
    co_return *choice;
}

} // namespace

QCoro::Task<Choice> ask(QString reason, QList<ChapterDocument *> unsaved)
{
    for (;;) {
        const Choice choice = co_await askOnce(reason, unsaved);
        if (choice != Choice::keepInFile)
            co_return choice;
        const QString suggested =
            FileUtils::toValidFileName(unsaved.isEmpty() ? QStringLiteral("未保存的章节")
                                                         : unsaved.first()->title().text()) +
            QStringLiteral(".txt");
        const QString path = co_await FileDialogs::getSaveFileName(
            QStringLiteral("另存为文件"), suggested, QStringLiteral("文本文件 (*.txt)"));
        if (path.isEmpty())
            continue;
        if (writeFile(path, fileText(unsaved)))
            co_return Choice::keepInFile;
        auto *failed = new QvMessageDialog(QStringLiteral("另存失败"),
                                           QStringLiteral("无法写入文件：\n") + path,
                                           QStringLiteral("知道了"));
        co_await failed->show();
    }
}

} // namespace UnsavedChaptersDialog
