#pragma once

#include <QCoroTask>

// The crash reporter, started once the first-use agreement is given. The desktop build has
// none: errors go to the error log only.
class BuglyUtils
{
public:
    static QCoro::Task<> tryInit() { co_return; }
};
