#include "features/home/dialogs/info_message.h"

#include "widgets/qv_dialog/qv_message_dialog.h"

QCoro::Task<> InfoMessage::show(QCoro::Task<QString> text)
{
    const QString message = co_await std::move(text);
    co_await (new QvMessageDialog(QStringLiteral("详情"), message, QStringLiteral("确定")))->show();
}
