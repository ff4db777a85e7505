#include "support/test_utils.h"

#include <QCoreApplication>
#include <QDir>

QString TestUtils::homePath()
{
    return QDir::homePath();
}

void TestUtils::drainEvents()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
