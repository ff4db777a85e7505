#include "platform/native_channel.h"

namespace {
constexpr qsizetype keptCalls = 256;
}

NativeChannel &NativeChannel::instance()
{
    static NativeChannel *channel = new NativeChannel;
    return *channel;
}

void NativeChannel::invokeMethod(const QString &method, const Arguments &arguments)
{
    m_calls.append({method, arguments});
    if (m_calls.size() > keptCalls)
        m_calls.remove(0, m_calls.size() - keptCalls);
    Q_EMIT methodInvoked(method, arguments);
    const auto it = m_handlers.find(method);
    if (it != m_handlers.end() && it->second)
        it->second(arguments);
}

void NativeChannel::setHandler(const QString &method, Handler handler)
{
    if (handler)
        m_handlers[method] = std::move(handler);
    else
        m_handlers.erase(method);
}

NativeChannel::Answer NativeChannel::callFromHost(const QString &method, const Arguments &arguments)
{
    return m_incoming ? m_incoming(method, arguments) : Answer::notImplemented;
}
