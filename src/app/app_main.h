#pragma once

#include <QCoroTask>

// The guarded run of the application: creates the Qt application, runs start-up under the
// error handlers and the event loop, and returns the process's exit code.
int appMain(int argc, char *argv[]);

// The process-wide preparations (error log entry, worker pool, paths, key-value store, window)
// and then the application with its start page.
QCoro::Task<> run();
