#include "core/utils/hook.h"

#include "core/utils/catch_utils.h"

#include <QtGlobal>

namespace {
// The declared hooks, newest first. Constant-initialised, so it is ready before the first hook
// of any file is made.
constinit HookBase *g_first = nullptr;
constinit bool g_sealed = false;

// A wiring fault: the application was put together without this up-call.
void reportMissing(const QString &what)
{
#ifndef QT_NO_DEBUG
    qFatal("%s", qPrintable(what));
#else
    CatchUtils::postErrorLog(what);
#endif
}
} // namespace

HookBase::HookBase(const char *name)
    : m_name(name)
    , m_next(g_first)
{
    g_first = this;
}

HookBase::~HookBase()
{
    for (HookBase **link = &g_first; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            return;
        }
    }
}

QStringList HookBase::uninstalled()
{
    QStringList names;
    for (const HookBase *hook = g_first; hook; hook = hook->m_next) {
        if (!hook->isInstalled())
            names.append(QString::fromUtf8(hook->name()));
    }
    names.sort();
    return names;
}

void HookBase::seal()
{
    g_sealed = true;
    const QStringList missing = uninstalled();
    if (!missing.isEmpty())
        reportMissing(QStringLiteral("hooks never installed: ") +
                      missing.join(QStringLiteral(", ")));
}

void HookBase::unseal()
{
    g_sealed = false;
}

void HookBase::readWhileMissing() const
{
    if (!g_sealed || m_reported)
        return;
    m_reported = true;
    reportMissing(QStringLiteral("hook read but never installed: ") + QString::fromUtf8(m_name));
}
