#include "features/user/delete_account/delete_account_page.h"

#include "core/utils/async_utils.h"
#include "features/user/account_widgets.h"
#include "features/user/delete_account/delete_account_dialog.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_text.h"

#include <QVBoxLayout>

const QStringList &DeleteAccountPage::notes()
{
    static const QStringList texts{
        QStringLiteral("1.账号注销后，您的所有数据和信息都将被立即删除，并且无法恢复；"),
        QStringLiteral("2.被删除的数据包括：作品数据、字数统计、用户信息、登录信息等等；"),
        QStringLiteral("3.为避免误删数据，建议您确认无误后，手动清空书架，再进行账号注销。"),
    };
    return texts;
}

DeleteAccountPage::DeleteAccountPage(QWidget *parent)
    : QWidget(parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 24, 20, 30);
    column->setSpacing(0);
    auto *heading = new QvText(QStringLiteral("账号注销说明"));
    heading->setFontSize(20);
    heading->setFontWeight(QFont::Bold);
    heading->setColorRole(&QvBaseTheme::text33);
    column->addWidget(heading);
    column->addSpacing(20);
    // Three points with a blank line between each two.
    auto *text = new QvText(notes().join(QStringLiteral("\n\n")));
    text->setObjectName(QStringLiteral("notes"));
    text->setFontSize(15);
    text->setLineHeight(1.5);
    text->setColorRole(&QvBaseTheme::text66);
    column->addWidget(text);
    column->addSpacing(40);
    m_button = AccountWidgets::dangerPillButton(QStringLiteral("我已知晓风险，确定注销"),
                                                [] { unawaited(DeleteAccountDialog::show()); });
    column->addWidget(m_button);
    column->addStretch(1);
    AccountWidgets::page(this, QStringLiteral("注销账号"), body);
}

void DeleteAccountPage::start()
{
    unawaited(NavigatorUtils::startPage([] { return new DeleteAccountPage; }));
}
