#include "features/lock/lock_close_page.h"

#include "core/dialog/navigator_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/lock/lock_utils.h"
#include "features/lock/lock_views.h"
#include "widgets/qv_container.h"
#include "widgets/qv_page.h"
#include "widgets/qv_text_field/qv_text_editing_controller.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPointer>
#include <QVBoxLayout>

LockClosePage::LockClosePage(QWidget *parent)
    : QWidget(parent)
    , m_code(new QvTextEditingController(QString(), this))
{
    setObjectName(routeName);
    m_codeField = LockViews::buildTextField(QvThemeUtils::getColors(parent), true, m_code,
                                            QStringLiteral("请输入原密码（4位数字）"));
    auto *card = new QvContainer(m_codeField);
    card->setColorRole(&QvBaseTheme::cardFF);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(0);
    column->addWidget(card);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LockViews::buildDialogPage(QStringLiteral("关闭应用锁"), content,
                                                 [this] { confirm(); }));
}

void LockClosePage::start()
{
    LockViews::showDialog(new LockClosePage);
}

void LockClosePage::confirm()
{
    if (m_busy)
        return;
    m_busy = true;
    QPointer<LockClosePage> self(this);
    unawaited(LockUtils::closeLock(
        [self](const QString &message) {
            ToastUtils::show(message);
            if (self)
                self->m_busy = false;
        },
        [self] {
            ToastUtils::show(QStringLiteral("关闭应用锁成功"));
            if (self)
                NavigatorUtils::close(self);
        },
        m_code->text()));
}
