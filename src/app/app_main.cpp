#include "app/app_main.h"

#include <QApplication>
#include <QWidget>

int appMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("墨屿写作"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("墨屿写作"));
    window.resize(1050, 720);
    window.show();
    return app.exec();
}
