#include "features/lock/lock_open_page.h"

#include "core/document/qv_text_editing_controller.h"
#include "features/lock/lock_utils.h"
#include "features/lock/lock_views.h"
#include "widgets/qv_container.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_page.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QVBoxLayout>

LockOpenPage::LockOpenPage(QWidget *parent)
    : QWidget(parent)
    , m_code(new QvTextEditingController(QString(), this))
    , m_repeat(new QvTextEditingController(QString(), this))
{
    setObjectName(routeName);
    const QvBaseTheme palette = QvThemeUtils::getColors(parent);
    m_codeField =
        LockViews::buildTextField(palette, true, m_code, QStringLiteral("请输入密码（4位数字）"));
    m_repeatField = LockViews::buildTextField(palette, false, m_repeat,
                                              QStringLiteral("请再次输入密码（4位数字）"));

    auto *fields = new QWidget;
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(0);
    fieldColumn->addWidget(m_codeField);
    fieldColumn->addWidget(new QvDivider(std::nullopt, 0.5, std::nullopt, QMarginsF(16, 0, 16, 0)));
    fieldColumn->addWidget(m_repeatField);
    auto *card = new QvContainer(fields);
    card->setColorRole(&QvBaseTheme::cardFF);

    auto *note = new QvText(QStringLiteral("注意：不同设备应用锁不互通，需要分别单独设置"));
    note->setFontSize(12);
    note->setColorRole(&QvBaseTheme::text99);
    note->setBoxPadding(QMarginsF(16, 10, 16, 0));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(0);
    column->addWidget(card);
    column->addWidget(note);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        LockViews::buildDialogPage(QStringLiteral("设置应用锁"), content, [this] { confirm(); }));
}

void LockOpenPage::start()
{
    LockViews::showDialog(new LockOpenPage);
}

void LockOpenPage::confirm()
{
    LockViews::confirm(
        this, QStringLiteral("设置应用锁成功"), [this](auto onError, auto onSuccess) {
            return LockUtils::openLock(onError, onSuccess, m_code->text(), m_repeat->text());
        });
}
