#include "app/close_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's two ends; -1 while no instance is installed. Plain ints: the handler may read
// nothing else.
volatile sig_atomic_t g_writeEnd = -1;
int g_readEnd = -1;

// Async-signal-safe: one write() into a non-blocking socket, errno kept as it was. A full
// pipe drops the byte; the requests already in it are read all the same.
void onSignal(int number)
{
    const int saved = errno;
    const int fd = g_writeEnd;
    if (fd >= 0) {
        const char byte = static_cast<char>(number);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}
} // namespace

CloseSignals::CloseSignals(std::function<void(int)> onRequest, QObject *parent)
    : QObject(parent)
    , m_onRequest(std::move(onRequest))
{
    int ends[2];
    if (g_readEnd >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CloseSignals::readPending);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

CloseSignals::~CloseSignals()
{
    if (!m_notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
    const int writeEnd = g_writeEnd;
    g_writeEnd = -1;
    ::close(writeEnd);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_readEnd);
    g_readEnd = -1;
}

#else
// No such signals: a console's close events would be the counterpart, which this build lacks.
CloseSignals::CloseSignals(std::function<void(int)> onRequest, QObject *parent)
    : QObject(parent)
    , m_onRequest(std::move(onRequest))
{}

CloseSignals::~CloseSignals() = default;

void CloseSignals::readPending() {}
#endif

#ifdef Q_OS_UNIX
void CloseSignals::readPending()
{
    char bytes[16];
    for (;;) {
        const ssize_t count = ::read(g_readEnd, bytes, sizeof bytes);
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i) {
            if (m_onRequest)
                m_onRequest(bytes[i]);
        }
    }
}
#endif
