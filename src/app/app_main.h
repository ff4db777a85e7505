#pragma once

// The guarded run of the application: creates the Qt application, runs start-up and the
// event loop, and returns the process's exit code.
int appMain(int argc, char *argv[]);
