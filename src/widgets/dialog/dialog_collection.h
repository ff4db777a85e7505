#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_group/group.h"
#include "core/database/tb_volume/volume.h"

#include <QCoroTask>
#include <QString>
#include <exception>

// The small input, confirm and message dialogs of the library's items. A name dialog stays open
// while its name is refused or its store call fails; a failure is told to the writer.
class DialogCollection
{
public:
    static constexpr int kNameMaxUnits = 100;

    // The shared name rule of the name dialogs, on the text exactly as typed: the long toast
    // to show, or "" when the name is accepted (1 to 100 UTF-16 units).
    static QString validateName(const QString &name, const QString &emptyMessage,
                                const QString &tooLongMessage);

    static QCoro::Task<> showCreateGroupDialog();
    // Renames the group; holders see the new name through the group-update event (a record
    // held by reference could be gone by the time the writer confirms).
    static QCoro::Task<> showRenameGroupDialog(Group group);

    static QCoro::Task<> showAddVolumeDialog(QString bookId);
    static QCoro::Task<> showAddRelateDialog(QString bookId);
    static QCoro::Task<> showRenameVolumeDialog(Volume volume);
    static QCoro::Task<> showRenameArticleDialog(Article article);
    static QCoro::Task<> showDeleteArticleDialog(Article article);
    static QCoro::Task<> showDeleteVolumeDialog(Volume volume);
    static QCoro::Task<> showArticleDetailsDialog(Article article);
    static QCoro::Task<> showVolumeDetailsDialog(Volume volume);
    static QCoro::Task<> showAppVersionDialog();
    // "墨屿写作 for <platform> v<version> (<build>)".
    static QString appVersionText();

    // The two dialogs of the open book's workspace. They need its controller, so they are
    // defined with the workspace (features/book/catalog).
    static QCoro::Task<> showAddChapterDialog();
    static QCoro::Task<> showMoveChapterDialog(Article article);

    // A store call that failed: a message dialog titled title with the error's text.
    static void showFailure(const QString &title, const QString &error);
    // The same for a caught error: the cause in plain words where the store's failure is a
    // common one (a full disk, a read-only or damaged library), then the error's own text.
    static void showFailure(const QString &title, std::exception_ptr error);
    static QString describeFailure(std::exception_ptr error);
    // Runs step; when it fails, the failure is shown under title (not only logged).
    static QCoro::Task<> showingFailure(QString title, QCoro::Task<> step);
};
