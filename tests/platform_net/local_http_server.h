#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 running in its own thread, so that a blocking client in
// the test thread can talk to it. Routes:
//   /ok                 200 "hello"
//   /missing            404
//   /chain/N            302 to /chain/N-1, /chain/0 redirects to /ok
//   /loop               302 to itself
//   /to-file            302 to a file:// address
//   /big?n=K[&close=1]  200 with K bytes ("close": no Content-Length, ends with the connection)
//   /silent             never answers
// With a certificate and key (PEM) it speaks TLS instead. A handler set before start() answers
// first; its empty answer leaves the request to the routes above.
#include <QByteArray>
#include <QSemaphore>
#include <QThread>

#include <functional>

// A whole HTTP/1.1 answer that closes the connection.
QByteArray httpAnswer(int status, const QByteArray& reason, const QByteArray& headers,
                      const QByteArray& body, bool withLength = true);

class LocalHttpServer : public QThread {
public:
    explicit LocalHttpServer(QByteArray certPem = {}, QByteArray keyPem = {});
    ~LocalHttpServer() override;

    // Starts the thread and returns the listening port (0 on failure).
    quint16 start();
    QByteArray baseUrl() const;

    // Runs on the server's thread with the request target (path and query as sent).
    using Handler = std::function<QByteArray(const QByteArray& target)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

protected:
    void run() override;

private:
    QByteArray certPem_, keyPem_;
    QSemaphore ready_;
    quint16 port_ = 0;
    Handler handler_;
};
