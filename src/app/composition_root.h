#pragma once

class App;

// Where the application is put together. Every up-call a lower layer makes into a higher one
// (a Hook, core/utils/hook.h) is installed here, in the order start-up runs, so that a reader
// finds in one file what the store, the account, the UI kit and the screens reach above them.
// Sealing ends the installation: a debug build whose start leaves a hook out stops right there
// and names it.
class CompositionRoot final
{
public:
    CompositionRoot() = delete;

    // What needs no window: the sync run a change of the library starts, the chapter flush the
    // exit awaits. First thing after the error log, before anything can write to the library.
    static void installServices();
    // The screens plugged into the layers below them and into one another: toasts, the file
    // and picture dialogs, the chapter tab's page, the editor's panels. Before the first screen.
    static void installScreens();
    // The running application: the life cycle reaches the window and the view tree through app;
    // the dialogs the services show; the close path; the typing speed; the account's prompts.
    static void installWindow(App &app);
    // Every hook is installed from here on.
    static void seal();
    // Before the application object goes: the window's part comes down, in reverse.
    static void uninstallWindow();
};
