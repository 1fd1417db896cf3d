/*
 * Passes a file path from a later start of the program to the running one over a local socket.
 * Both sides get the address from handoffSocketPath, so they must use the same name. One
 * connection carries one line: the path in UTF-8 ended by a newline, which the server answers with
 * "ok" before it closes.
 */
#include "platform/file_handoff.h"

#include "platform/single_instance.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace zelmar::platform {

namespace {

constexpr int kHandoffWaitMs = 3000;
constexpr qint64 kMaxPathBytes = 8192;

} // namespace

QString handoffSocketPath(const QString& name) {
    return runtimeFolder() + QLatin1Char('/') + name + QStringLiteral(".open");
}

FileHandoffServer::FileHandoffServer(const QString& name, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    const QString path = handoffSocketPath(name);
    // A socket left by a crashed holder: we hold the lock now, so it is no one's.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(path);
    connect(server_, &QLocalServer::newConnection, this, &FileHandoffServer::takeConnection);
}

bool FileHandoffServer::listening() const {
    return server_->isListening();
}

void FileHandoffServer::takeConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The path may come in pieces, so nothing is read until its newline is there. A sender
            // that passes 8192 bytes without one is cut off, which bounds what is buffered.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxPathBytes)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kMaxPathBytes)).trimmed();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            // Emitted after the answer is sent, so a slow receiver does not use up the sender's
            // wait.
            if (!path.isEmpty())
                emit fileArrived(path);
        });
    }
}

bool handFileToRunningInstance(const QString& name, const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(handoffSocketPath(name));
    if (!socket.waitForConnected(kHandoffWaitMs))
        return false;
    // Made absolute here because the running instance may have another working directory.
    socket.write(QFileInfo(path).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kHandoffWaitMs))
        return false;
    // The answer says the running instance has the path.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kHandoffWaitMs))
            return false;
    return socket.readLine().startsWith("ok");
}

} // namespace zelmar::platform
