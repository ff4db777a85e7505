#include "app/instance_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
constexpr QByteArrayView kRaise = "raise\n";
constexpr int kAnswerMs = 3000;
} // namespace

InstanceLock::InstanceLock(QObject *parent)
    : QObject(parent)
{}

InstanceLock::~InstanceLock()
{
    if (m_server)
        m_server->close();
}

InstanceLock::Outcome InstanceLock::acquire(const QString &dataFolder)
{
    m_folder = dataFolder;
    const QString path = QDir(dataFolder).filePath(QLatin1StringView(lockFileName));
    // Held for as long as the process lives, and by nothing after it: a copy that was killed
    // leaves a lock the next start takes at once.
    m_lock = std::make_unique<FileLock>(path);
    const QString label = QStringLiteral("数据文件夹");
    switch (m_lock->tryLock()) {
    case FileLock::Result::locked:
        return Outcome::acquired;
    case FileLock::Result::heldByAnother:
        return Outcome::heldByAnother;
    case FileLock::Result::noPermission:
        m_failure.emplace(
            FileProblem::noPermission, label, dataFolder,
            QStringLiteral("cannot write the lock file \"%1\": permission denied").arg(path));
        break;
    case FileLock::Result::failed: {
        // The lock does not say why: a file written the same way does (a full disk, most
        // often).
        const FileProblem why = FileFailureText::probeFolder(dataFolder);
        m_failure.emplace(
            why, label, dataFolder, QStringLiteral("cannot write the lock file \"%1\"").arg(path),
            why == FileProblem::unknown ? QStringLiteral("墨屿写作无法在数据文件夹中写入。")
                                        : QString());
        break;
    }
    }
    return Outcome::failed;
}

QString InstanceLock::socketName(const QString &dataFolder)
{
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(dataFolder).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QString name = QStringLiteral("quorvel-") + QString::fromLatin1(key);
#ifdef Q_OS_WIN
    return name;
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
#endif
}

void InstanceLock::listen(std::function<void()> onRaise)
{
    const QString name = socketName(m_folder);
    // We hold the lock: a socket left by a copy that was killed is ours to replace.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return; // a second start then only finds the lock; nothing else depends on it
    connect(m_server, &QLocalServer::newConnection, this, [this, onRaise = std::move(onRaise)] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, onRaise] {
                if (!socket->readAll().contains(kRaise.data()))
                    return;
                onRaise();
                socket->write(kRaise.data());
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

bool InstanceLock::raiseRunning(const QString &dataFolder)
{
    QLocalSocket socket;
    const QString name = socketName(dataFolder);
    // The running copy may hold the lock a moment before it listens.
    for (int attempt = 0; attempt < 30; ++attempt) {
        socket.connectToServer(name);
        if (socket.waitForConnected(100))
            break;
        QThread::msleep(100);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    socket.write(kRaise.data());
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    while (!socket.bytesAvailable() && socket.waitForReadyRead(kAnswerMs)) {
    }
    return socket.readAll().contains(kRaise.data());
}
