#include "features/lock/lock_close_page.h"

#include "core/document/qv_text_editing_controller.h"
#include "features/lock/lock_utils.h"
#include "features/lock/lock_views.h"
#include "widgets/qv_container.h"
#include "widgets/qv_page.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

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
    layout->addWidget(
        LockViews::buildDialogPage(QStringLiteral("关闭应用锁"), content, [this] { confirm(); }));
}

void LockClosePage::start()
{
    LockViews::showDialog(new LockClosePage);
}

void LockClosePage::confirm()
{
    LockViews::confirm(this, QStringLiteral("关闭应用锁成功"),
                       [this](auto onError, auto onSuccess) {
                           return LockUtils::closeLock(onError, onSuccess, m_code->text());
                       });
}
