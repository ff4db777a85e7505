#pragma once

#include <QString>

class OpenUtils
{
public:
    // Opens a web address in the system browser; returns at once. Only http and https
    // addresses are handed on: the address may come from the service, and the platform would
    // otherwise open local files and programs just as readily.
    static void openBrowser(const QString &url);
    // The application's store page; the desktop build has none.
    static void openStoreQuorvel();
};
