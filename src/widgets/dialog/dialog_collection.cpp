#include "widgets/dialog/dialog_collection.h"

#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_group/group_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/number_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

#include <QPointer>

namespace {
const QString kRecoveryNote = QStringLiteral("可在回收站中保留30天，期间可随时恢复。");

// What a name dialog does once its store call returned.
enum class Outcome { close, stayOpen };

struct NameRule
{
    QString emptyMessage;
    QString tooLongMessage;
};

const NameRule volumeRule{QStringLiteral("请输入分卷名"), QStringLiteral("分卷名限1～100个字符")};
const NameRule relateRule{QStringLiteral("请输入相关名"), QStringLiteral("相关名限1～100个字符")};
const NameRule groupRule{QStringLiteral("请输入分组名"), QStringLiteral("分组名限1～100个字符")};

NameRule articleRule(const QString &label)
{
    return {QStringLiteral("请输入") + label + QStringLiteral("名"),
            label + QStringLiteral("名限1～100个字符")};
}

// Callers name their step before passing it: a lambda made inside a co_await expression is
// destroyed twice by GCC 12.
using StoreStep = std::function<QCoro::Task<Outcome>(QString name)>;

// The shared shape of the six name dialogs: the name is checked as typed; an accepted one runs
// the store step, and the dialog closes only when the step says so. A step that throws is told
// to the writer and leaves the dialog open.
QCoro::Task<> showNameDialog(QString title, QString initial, QString hint, NameRule rule,
                             QString failureTitle, StoreStep step)
{
    auto busy = std::make_shared<bool>(false);
    auto *dialog = new QvInputDialog(
        title, initial, hint, QStringLiteral("确定"),
        [rule, failureTitle, step, busy](QvInputDialog &input, const QString &text) {
            const QString message =
                DialogCollection::validateName(text, rule.emptyMessage, rule.tooLongMessage);
            if (!message.isEmpty()) {
                ToastUtils::showLong(message);
                return;
            }
            if (*busy)
                return;
            *busy = true;
            QPointer<QvInputDialog> guard(&input);
            unawaitedCall([guard, text, step, failureTitle, busy]() -> QCoro::Task<> {
                Outcome outcome = Outcome::stayOpen;
                try {
                    outcome = co_await step(text);
                } catch (...) {
                    DialogCollection::showFailure(failureTitle, std::current_exception());
                }
                *busy = false;
                if (outcome == Outcome::close && guard)
                    guard->closeDialog();
            });
        });
    co_await dialog->show();
}
} // namespace

QString DialogCollection::validateName(const QString &name, const QString &emptyMessage,
                                       const QString &tooLongMessage)
{
    if (name.isEmpty())
        return emptyMessage;
    if (name.size() > kNameMaxUnits)
        return tooLongMessage;
    return {};
}

void DialogCollection::showFailure(const QString &title, const QString &error)
{
    auto *dialog = new QvMessageDialog(title, error, QStringLiteral("确定"));
    unawaited(dialog->show());
}

void DialogCollection::showFailure(const QString &title, std::exception_ptr error)
{
    showFailure(title, describeFailure(error));
}

QString DialogCollection::describeFailure(std::exception_ptr error)
{
    // The cause in plain words where the store's failure is a common one, then its own text.
    const QString text = describeException(error);
    const QString reason = DbError::writerReason(error);
    return reason == text ? text : reason + u'\n' + text;
}

QCoro::Task<> DialogCollection::showingFailure(QString title, QCoro::Task<> step)
{
    try {
        co_await std::move(step);
    } catch (...) {
        showFailure(title, std::current_exception());
    }
}

QCoro::Task<> DialogCollection::showCreateGroupDialog()
{
    StoreStep step = [](QString name) -> QCoro::Task<Outcome> {
        const std::optional<Group> group = co_await GroupHelper::insert(name);
        if (!group) {
            ToastUtils::showLong(QStringLiteral("新建作品分组失败"));
            co_return Outcome::stayOpen;
        }
        SyncNeed::modifySync(true);
        co_return Outcome::close;
    };
    co_await showNameDialog(QStringLiteral("新建作品分组"), QString(),
                            QStringLiteral("请输入分组名称"), groupRule, QStringLiteral("新建失败"),
                            std::move(step));
}

QCoro::Task<> DialogCollection::showRenameGroupDialog(Group group)
{
    StoreStep step = [id = group.id](QString name) -> QCoro::Task<Outcome> {
        // Only the name is written, onto the row as stored: the held record may be stale.
        (void)co_await GroupHelper::rename(id, name);
        SyncNeed::modifySync(true);
        co_return Outcome::close;
    };
    co_await showNameDialog(QStringLiteral("分组重命名"), group.name,
                            QStringLiteral("请输入新的分组名"), groupRule,
                            QStringLiteral("重命名失败"), std::move(step));
}

QCoro::Task<> DialogCollection::showAddVolumeDialog(QString bookId)
{
    const QList<Volume> volumes = co_await VolumeHelper::queryListByBookId(bookId);
    const QString initial = NumberUtils::getNextName(
        volumes.isEmpty() ? QString() : volumes.last().name, QStringLiteral("卷"));
    StoreStep step = [bookId](QString name) -> QCoro::Task<Outcome> {
        const std::optional<Volume> volume = co_await VolumeHelper::insert(name, bookId, true);
        if (!volume) {
            ToastUtils::show(QStringLiteral("新建分卷失败"));
            co_return Outcome::stayOpen;
        }
        SyncNeed::modifySync(true);
        co_return Outcome::close;
    };
    co_await showNameDialog(QStringLiteral("新建分卷"), initial, QStringLiteral("请输入分卷名"),
                            volumeRule, QStringLiteral("新建失败"), std::move(step));
}

QCoro::Task<> DialogCollection::showAddRelateDialog(QString bookId)
{
    StoreStep step = [bookId](QString name) -> QCoro::Task<Outcome> {
        const std::optional<Article> article = co_await ArticleHelper::insert(
            ArticleHelper::relateType(), name, bookId, QString(), true);
        SyncNeed::modifySync(true);
        if (!article) {
            ToastUtils::show(QStringLiteral("新建作品相关失败"));
            co_return Outcome::stayOpen;
        }
        co_return Outcome::close;
    };
    co_await showNameDialog(QStringLiteral("新建作品相关"), QString(),
                            QStringLiteral("请输入作品相关名称"), relateRule,
                            QStringLiteral("新建失败"), std::move(step));
}

QCoro::Task<> DialogCollection::showRenameVolumeDialog(Volume volume)
{
    StoreStep step = [id = volume.id](QString name) -> QCoro::Task<Outcome> {
        if (!co_await VolumeHelper::rename(id, name))
            ToastUtils::show(QStringLiteral("分卷不存在"));
        else
            SyncNeed::modifySync(true);
        co_return Outcome::close;
    };
    co_await showNameDialog(QStringLiteral("重命名分卷"), volume.name,
                            QStringLiteral("请输入新的分卷名"), volumeRule,
                            QStringLiteral("重命名失败"), std::move(step));
}

QCoro::Task<> DialogCollection::showRenameArticleDialog(Article article)
{
    const QString label = ArticleHelper::getTypeStr(article.type);
    // An open chapter takes the new name in its document, as if typed into its title: the
    // next key in the tab keeps it, and undo brings the old one back.
    StoreStep step = [id = article.id](QString name) -> QCoro::Task<Outcome> {
        QCoro::Task<bool> renamed = ChapterDocumentService::instance().rename(id, name);
        if (!co_await std::move(renamed))
            ToastUtils::show(QStringLiteral("文章不存在"));
        else
            SyncNeed::modifySync(true);
        co_return Outcome::close;
    };
    co_await showNameDialog(label + QStringLiteral("重命名"), article.name,
                            QStringLiteral("请输入新的") + label + QStringLiteral("名"),
                            articleRule(label), QStringLiteral("重命名失败"), std::move(step));
}

QCoro::Task<> DialogCollection::showDeleteArticleDialog(Article article)
{
    const QString label = ArticleHelper::getTypeStr(article.type);
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("删除") + label + QStringLiteral("：") + StringUtils::isolated(article.name),
        label + QStringLiteral("将放入回收站。") + kRecoveryNote, true, false,
        QStringLiteral("取消"), QStringLiteral("删除"), [article](QvConfirmDialog &confirm) {
            confirm.closeDialog();
            unawaitedCall([article]() -> QCoro::Task<> {
                try {
                    // Keys typed just before go into the text the bin keeps.
                    co_await ChapterDocumentService::instance().flush(article.id);
                    co_await ArticleHelper::remove(article, true);
                    SyncNeed::modifySync(true);
                } catch (...) {
                    showFailure(QStringLiteral("删除失败"), std::current_exception());
                }
            });
        });
    co_await dialog->show();
}

QCoro::Task<> DialogCollection::showDeleteVolumeDialog(Volume volume)
{
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("删除分卷：") + StringUtils::isolated(volume.name),
        QStringLiteral("分卷内章节移入回收站。") + kRecoveryNote, true, false,
        QStringLiteral("取消"), QStringLiteral("删除"), [volume](QvConfirmDialog &confirm) {
            confirm.closeDialog();
            unawaitedCall([volume]() -> QCoro::Task<> {
                auto loading = std::make_shared<QvLoadingDialog>(QStringLiteral("删除中…"), false);
                loading->show();
                try {
                    co_await ChapterDocumentService::instance().flush();
                    co_await VolumeHelper::remove(volume, true);
                    loading->dismiss();
                    SyncNeed::modifySync(true);
                } catch (...) {
                    loading->dismiss();
                    showFailure(QStringLiteral("删除失败"), std::current_exception());
                }
            });
        });
    co_await dialog->show();
}

QCoro::Task<> DialogCollection::showArticleDetailsDialog(Article article)
{
    auto *dialog =
        new QvMessageDialog(QStringLiteral("详细信息"), ArticleHelper::queryArticleInfo(article),
                            QStringLiteral("知道了"));
    co_await dialog->show();
}

QCoro::Task<> DialogCollection::showVolumeDetailsDialog(Volume volume)
{
    const QString info = co_await VolumeHelper::queryVolumeInfo(volume);
    auto *dialog = new QvMessageDialog(QStringLiteral("详细信息"), info, QStringLiteral("知道了"));
    co_await dialog->show();
}

QString DialogCollection::appVersionText()
{
    return QStringLiteral("墨屿写作") + QStringLiteral(" for ") + DeviceUtils::platformName() +
           QStringLiteral(" v") + AppInfo::version + QStringLiteral(" (") + AppInfo::buildNumber +
           QStringLiteral(")");
}

QCoro::Task<> DialogCollection::showAppVersionDialog()
{
    auto *dialog = new QvMessageDialog(QStringLiteral("APP版本信息"), appVersionText(),
                                       QStringLiteral("确定"));
    co_await dialog->show();
}
