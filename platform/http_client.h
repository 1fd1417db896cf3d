#pragma once
// A small synchronous HTTP GET for the start-up connection check, the goo page fetch and the
// distance service. Only http and https (also for redirects), TLS peers always verified.
#include <QByteArray>
#include <QString>

namespace zelmar::platform {

struct HttpGetOptions {
    int connectTimeoutMs = 10000;          // time to establish the connection
    int timeoutMs = 20000;                 // whole transfer, redirects included
    int maxRedirects = 5;                  // 0 = do not follow redirects
    qint64 maxBodyBytes = 8 * 1024 * 1024; // larger answers fail instead of growing
    QByteArray userAgent = QByteArrayLiteral("Zelmar/2.0");
};

// Why no answer arrived.
enum class HttpFailure {
    None,         // an answer arrived
    Timeout,      // the connection or the transfer took longer than allowed
    NoConnection, // the host was not found or did not accept the connection
    Security,     // the TLS peer could not be verified or the secure channel failed
    TooLarge,     // the answer was larger than allowed
    Other,
};

struct HttpResponse {
    long status = 0;    // HTTP status of the last answer; 0 when none arrived
    QByteArray body;    // the (decoded) body of the last answer
    QString finalUrl;   // the address that answered, after redirects
    QString statusLine; // the last answer's status line, e.g. "HTTP/1.1 404 Not Found"
    QString error;      // empty when an answer arrived, else why there is none (the transfer
                        // library's own technical words)
    HttpFailure failure = HttpFailure::None;

    // An answer arrived (any status, 404 included).
    bool ok() const { return error.isEmpty(); }
    // An answer arrived with a 2xx status.
    bool isSuccess() const { return ok() && status >= 200 && status < 300; }
};

// Blocks until the answer is complete or fails; never throws.
HttpResponse httpGet(const QString& url, const HttpGetOptions& options = {});

// Why no answer arrived, in Japanese words for the user (empty when one arrived).
QString httpFailureReason(HttpFailure failure);

} // namespace zelmar::platform
