#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

// The channel "qv_channel" between the application and the native host that runs it. The host
// is in-process here: a method call goes to the handler registered for it (none: the call is
// only recorded). Calls are never awaited. UI thread only.
class NativeChannel final : public QObject
{
    Q_OBJECT
public:
    // Arguments in their order (the host reads a map whose key order is fixed).
    using Arguments = QList<QPair<QString, QVariant>>;
    using Handler = std::function<void(const Arguments &arguments)>;

    struct Call
    {
        QString method;
        Arguments arguments;
        bool operator==(const Call &) const = default;
    };

    static NativeChannel &instance();
    static QString name() { return QStringLiteral("qv_channel"); }

    // Sends method with its arguments to the host; the reply is not waited for.
    void invokeMethod(const QString &method, const Arguments &arguments = {});

    // The host side of one method ("updateIME", "hardQuit"); an empty handler removes it.
    void setHandler(const QString &method, Handler handler);

    // The other direction: the host calls the application. The answer says whether the
    // application implements the method; without an incoming handler nothing is.
    enum class Answer { success, notImplemented };
    using IncomingHandler = std::function<Answer(const QString &method, const Arguments &)>;
    void setIncomingHandler(IncomingHandler handler) { m_incoming = std::move(handler); }
    Answer callFromHost(const QString &method, const Arguments &arguments = {});

    const QList<Call> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

Q_SIGNALS:
    void methodInvoked(const QString &method, const NativeChannel::Arguments &arguments);

private:
    NativeChannel() = default;
    std::map<QString, Handler> m_handlers;
    IncomingHandler m_incoming;
    // The most recent calls, for diagnostics and tests; bounded.
    QList<Call> m_calls;
};
