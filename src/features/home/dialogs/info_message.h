#pragma once

#include <QCoroTask>
#include <QString>

// The "详情" notice of books and groups: awaits the info text, then shows it in a dismissible
// message dialog with the button "确定".
namespace InfoMessage {
QCoro::Task<> show(QCoro::Task<QString> text);
}
