#include "features/user/delete_account/delete_account_dialog.h"

#include "core/beans/delete_account_check_params.h"
#include "core/database/app_db.h"
#include "core/database/tb_book/book_dao.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/http/api.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QString span(const QString &text, const QColor &colour)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(colour.name(), text.toHtmlEscaped());
}
} // namespace

DeleteAccountDialog::DeleteAccountDialog(QString warning, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_controller(new QvTextEditingController({}, this))
{
    setDialogWidth(320);
    auto *title = new QvText(QStringLiteral("注销账号"));
    title->setFontSize(18);
    title->setFontWeight(QFont::Medium);
    title->setColorRole(&QvBaseTheme::text33);
    title->setTextAlign(Qt::AlignHCenter);
    title->setBoxPadding(QMarginsF(0, 15, 0, 0));
    setHeader(title);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 15, 20, 15);
    column->setSpacing(10);
    // The service's own text: shown as plain text, never as markup.
    m_warning = new QvText(warning);
    m_warning->setFontSize(14);
    m_warning->setColorRole(&QvBaseTheme::text66);
    column->addWidget(m_warning);
    m_sentence = new QLabel;
    m_sentence->setTextFormat(Qt::RichText);
    m_sentence->setWordWrap(true);
    column->addWidget(m_sentence);

    m_field = new QvTextField(m_controller);
    m_field->setMaxLines(1);
    m_field->setMaxLength(maxLength);
    m_field->setTextAlignment(Qt::AlignHCenter);
    m_field->setHintText(QStringLiteral("请输入"));
    m_field->setTextStyle(QvTextStyle{15, std::nullopt, std::nullopt, std::nullopt});
    m_field->setBoxHeight(24);
    auto *outline = new QvContainer(m_field);
    outline->setBoxHeight(44);
    outline->setPadding(QMarginsF(10, 0, 10, 0));
    outline->setAlignment(Qt::AlignVCenter);
    outline->setRadius(6);
    column->addWidget(outline);
    setBody(body);

    m_cancel = new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { closeDialog(); });
    m_confirm =
        new QvDialogFooterButton(QStringLiteral("确定"), &QvBaseTheme::danger,
                                 QvFooterCorners::BottomRight, [this] { unawaited(confirm()); });
    setFooter(new QvDialogFooter({m_cancel, m_confirm}, 0.5));

    QvThemeUtils::appTheme().watch(this, [this, outline] {
        paintSentence();
        outline->setBorder(QvBorder{QvThemeUtils::getColors(outline).borderCC, 1});
    });
    paintSentence();
    outline->setBorder(QvBorder{QvThemeUtils::getColors(outline).borderCC, 1});
}

void DeleteAccountDialog::paintSentence()
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    const QColor plain = colors.text66;
    const QColor danger = colors.danger;
    m_sentence->setText(QStringLiteral("<span style=\"font-size:14px; line-height:150%\">") +
                        span(QStringLiteral("此操作将会"), plain) +
                        span(QStringLiteral("立即删除"), danger) +
                        span(QStringLiteral("所有数据和信息，并且"), plain) +
                        span(QStringLiteral("无法恢复"), danger) +
                        span(QStringLiteral("。如需注销，请在下方输入框中填入“"), plain) +
                        span(confirmWord, QColor::fromRgba(keywordBlue)) +
                        span(QStringLiteral("”，并点击确定。"), plain) + QStringLiteral("</span>"));
}

bool DeleteAccountDialog::isConfirmText(const QString &text)
{
    return text == confirmWord;
}

QCoro::Task<> DeleteAccountDialog::show()
{
    QvLoadingDialog loading(QStringLiteral("请求中……"), true);
    loading.show();
    // Every row, tombstones included: a book deleted here but not yet pushed is still the
    // writer's work on the service.
    DeleteAccountCheckParams params;
    params.bookSyncs =
        co_await AppDb::run([](DbConnection &db) { return AppDb::bookDao().querySyncs(db); });
    QCoro::Task<Result<QString>> checking = Api::checkDeleteAccount(params);
    const Result<QString> result = co_await std::move(checking);
    loading.dismiss();
    if (!result.isSuccess()) {
        ToastUtils::show(QStringLiteral("请求失败：") + result.msg);
        co_return;
    }
    DialogUtils::pushCenterDialog(new DeleteAccountDialog(*result.data), true,
                                  QStringLiteral("DeleteAccountDialog"));
}

QCoro::Task<> DeleteAccountDialog::confirm()
{
    if (!isConfirmText(m_controller->text())) {
        ToastUtils::show(QStringLiteral("输入错误！"));
        co_return;
    }
    QPointer<DeleteAccountDialog> self(this);
    Result<QString> result;
    {
        QvLoadingDialog loading(QStringLiteral("处理中…"), false);
        loading.show();
        QCoro::Task<Result<QString>> deleting = Api::deleteAccount();
        result = co_await std::move(deleting);
        loading.dismiss();
    }
    if (!result.isSuccess()) {
        ToastUtils::showLong(QStringLiteral("注销失败：") + result.msg);
        co_return;
    }
    if (self)
        self->closeDialog();
    co_await UserUtils::exitLogin(QStringLiteral("此账号已注销！"));
}
