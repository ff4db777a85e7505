// Entry point of the core test executables: a GUI application without widgets, on the
// offscreen platform.
#include "support/test_environment.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    return runAllTests<QGuiApplication>(argc, argv);
}
