#include "core/utils/async_utils.h"

#include <QDebug>
#include <QMutex>
#include <stdexcept>

namespace {
QMutex g_handlerLock;
UnhandledErrorHandler g_handler;
} // namespace

void setUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    QMutexLocker lock(&g_handlerLock);
    g_handler = std::move(handler);
}

QString describeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (const QString &text) {
        return text;
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void reportUnhandledError(std::exception_ptr error)
{
    UnhandledErrorHandler handler;
    {
        QMutexLocker lock(&g_handlerLock);
        handler = g_handler;
    }
    const QString text = describeException(error);
    if (handler)
        handler(text);
    else
        qWarning().noquote() << "Unhandled Exception:" << text;
}
