/*
 * Answers HTTP requests on a loopback port from a thread of its own. start() launches the thread
 * and waits on a semaphore until run() has tried to listen, so the port is settled before
 * baseUrl() uses it. The server and its sockets are created inside run(), which lets that thread's
 * event loop deliver their signals. For each connection serve() collects the request head, asks
 * the handler, falls back to route(), then writes the reply and closes.
 */
#include "local_http_server.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

// The headers are inserted as they are, so each one must bring its own line ending. Without a
// length the client finds the end of the body by the connection closing.
QByteArray httpAnswer(int status, const QByteArray& reason, const QByteArray& headers,
                      const QByteArray& body, bool withLength) {
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n" + headers;
    if (withLength)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r += "Connection: close\r\n\r\n" + body;
    return r;
}

namespace {

QByteArray answer(int status, const QByteArray& reason, const QByteArray& headers,
                  const QByteArray& body, bool withLength = true) {
    return httpAnswer(status, reason, headers, body, withLength);
}

QByteArray redirect(const QByteArray& location) {
    return answer(302, "Found", "Location: " + location + "\r\n", "moved");
}

// Returns the answer for a request line's target; empty = stay silent.
QByteArray route(const QByteArray& target, bool& closeAfter) {
    // The target holds just a path and query, so a placeholder scheme and host make it a full
    // address for QUrl.
    const QUrl url(QString::fromLatin1("http://x") + QString::fromLatin1(target));
    const QString path = url.path();
    const QUrlQuery query(url);
    closeAfter = true;
    if (path == QLatin1String("/ok"))
        return answer(200, "OK", "Content-Type: text/plain\r\n", "hello");
    if (path == QLatin1String("/missing"))
        return answer(404, "Not Found", "Content-Type: text/plain\r\n", "not here");
    if (path.startsWith(QLatin1String("/chain/"))) {
        // Skips the seven characters of "/chain/", so /chain/3 gives 3 and redirects to /chain/2.
        // Text that is not a number gives 0 and leads to /ok.
        const int n = path.mid(7).toInt();
        return redirect(n <= 0 ? QByteArray("/ok") : "/chain/" + QByteArray::number(n - 1));
    }
    if (path == QLatin1String("/loop"))
        return redirect("/loop");
    if (path == QLatin1String("/to-file"))
        return redirect("file:///etc/hostname");
    if (path == QLatin1String("/big")) {
        // A missing or unreadable n counts as 0 and gives an empty body.
        const QByteArray body(query.queryItemValue(QStringLiteral("n")).toInt(), 'x');
        const bool noLength = query.hasQueryItem(QStringLiteral("close"));
        return answer(200, "OK", "Content-Type: text/plain\r\n", body, !noLength);
    }
    if (path == QLatin1String("/silent")) {
        closeAfter = false;
        return {};
    }
    return answer(400, "Bad Request", {}, "unknown route");
}

void serve(QTcpSocket* socket, const LocalHttpServer::Handler& handler) {
    // A request may arrive in pieces, so the bytes are kept between signals until the blank line
    // that ends the head. The lambda's shared pointer keeps the buffer alive after serve()
    // returns.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, handler] {
        buffer->append(socket->readAll());
        if (!buffer->contains("\r\n\r\n"))
            return;
        // "GET /ok HTTP/1.1" splits into three parts, and the second is the target.
        const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        bool closeAfter = true;
        QByteArray reply;
        if (requestLine.size() >= 2 && handler)
            reply = handler(requestLine[1]);
        if (reply.isEmpty())
            reply = requestLine.size() >= 2 ? route(requestLine[1], closeAfter)
                                            : answer(400, "Bad Request", {}, {});
        if (!closeAfter)
            return;
        socket->write(reply);
        // Closes only after the bytes still queued by write() have been sent.
        socket->disconnectFromHost();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

LocalHttpServer::LocalHttpServer(QByteArray certPem, QByteArray keyPem)
    : certPem_(std::move(certPem)), keyPem_(std::move(keyPem)) {}

LocalHttpServer::~LocalHttpServer() {
    // The thread uses the members, so it has to end before they are destroyed.
    quit();
    wait();
}

quint16 LocalHttpServer::start() {
    QThread::start();
    ready_.acquire();
    return port_;
}

QByteArray LocalHttpServer::baseUrl() const {
    return (certPem_.isEmpty() ? "http://127.0.0.1:" : "https://127.0.0.1:") +
           QByteArray::number(port_);
}

void LocalHttpServer::run() {
    std::unique_ptr<QTcpServer> server;
    if (certPem_.isEmpty()) {
        server = std::make_unique<QTcpServer>();
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(),
                         [s = server.get(), this] {
                             while (QTcpSocket* socket = s->nextPendingConnection())
                                 serve(socket, handler_);
                         });
    } else {
        auto ssl = std::make_unique<QSslServer>();
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(certPem_));
        // The key is read as RSA; a PEM holding another kind of key would not load.
        conf.setPrivateKey(QSslKey(keyPem_, QSsl::Rsa));
        ssl->setSslConfiguration(conf);
        server = std::move(ssl);
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(),
                         [s = server.get(), this] {
                             while (QTcpSocket* socket = s->nextPendingConnection())
                                 serve(socket, handler_);
                         });
    }
    if (server->listen(QHostAddress::LocalHost, 0))
        port_ = server->serverPort();
    // Released even when listening failed, or start() would wait forever; the port then stays 0
    // and the thread ends without an event loop.
    ready_.release();
    if (port_ != 0)
        exec();
}
