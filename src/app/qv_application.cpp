#include "app/qv_application.h"

QvApplication::QvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool QvApplication::notify(QObject *receiver, QEvent *event)
{
    return guardDelivery([&] { return QApplication::notify(receiver, event); });
}
