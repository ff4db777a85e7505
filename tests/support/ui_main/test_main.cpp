// Entry point of the widget, screen and application test executables: a real QApplication
// on the offscreen platform.
#include "support/test_environment.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return runAllTests<QApplication>(argc, argv);
}
