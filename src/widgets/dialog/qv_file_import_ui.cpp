#include "widgets/dialog/qv_file_import_ui.h"

#include "core/database/qv_file_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

#include <memory>

void QvFileImportUi::install()
{
    QvFileUtils::ImportUi ui;
    ui.pickFile = []() -> QCoro::Task<QString> {
        co_return co_await FileDialogs::getOpenFileName(QStringLiteral("导入作品"),
                                                        QStringLiteral("墨屿备份文件 (*.qv)"),
                                                        FileDialogs::Folder::Documents);
    };
    ui.duringLoading = [](QString message, std::function<QCoro::Task<>()> step) -> QCoro::Task<> {
        auto loading = std::make_unique<QvLoadingDialog>(message, false);
        // A statement of its own: GCC 12 destroys by-value arguments inside a co_await
        // expression twice.
        QCoro::Task<> running = loading->during(std::move(step));
        co_await std::move(running);
    };
    ui.showFailure = [](QString text) -> QCoro::Task<> {
        co_await (new QvMessageDialog(QStringLiteral("导入失败"), text, QStringLiteral("确定")))
            ->show();
    };
    QvFileUtils::setImportUi(std::move(ui));
}
