/*
 * Fetches one address with libcurl and turns the outcome into an HttpResponse. httpGet makes a new
 * handle for each call and blocks in curl_easy_perform, while writeBody and readHeader fill its
 * local variables through the pointers set as callback data. A finished transfer gives status and
 * status line; a failed one gives an empty body, an error text and a failure kind, which
 * httpFailureReason puts into words for the user.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace zelmar::platform {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    // The global set-up must come before any handle is made; call_once also makes other threads
    // wait until the first has finished it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    QByteArray* body;
    qint64 limit;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never passes the limit: with a limit of 10 and 8 bytes
    // held, 2 more fit and 3 stop the transfer.
    if (sink->body->size() + static_cast<qint64>(n) > sink->limit) {
        sink->overflow = true;
        return 0; // makes libcurl stop with CURLE_WRITE_ERROR
    }
    sink->body->append(data, static_cast<qsizetype>(n));
    return n;
}

// Keeps the status line of each answer (a redirect's answer is replaced by the next one's).
size_t readHeader(char* data, size_t size, size_t count, void* user) {
    const size_t n = size * count;
    // The data has no terminating NUL, so its length must be given.
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(n)).trimmed();
    if (line.startsWith("HTTP/"))
        *static_cast<QByteArray*>(user) = line;
    return n;
}

// An overflow found by writeBody does not reach this function: httpGet handles it first, as its
// code would fall under Other.
HttpFailure failureOf(CURLcode rc) {
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::NoConnection;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpFailure::Security;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::TooLarge;
    default:
        return HttpFailure::Other;
    }
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

} // namespace

HttpResponse httpGet(const QString& url, const HttpGetOptions& options) {
    HttpResponse r;
    initCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        r.error = QStringLiteral("HTTP client could not be created");
        r.failure = HttpFailure::Other;
        return r;
    }
    CURL* c = curl.get();
    const QByteArray u = url.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {};
    Sink sink{&r.body, options.maxBodyBytes};
    QByteArray statusLine;

    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With 0 redirects following is switched off, so the 3xx answer itself is returned; following
    // with a limit of 0 would make it an error.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names this host; the peer check alone would accept a valid
    // certificate of another one.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl can decode
    // Works on the size the server announces. An answer that announces none, or grows when
    // decoded, is caught by writeBody.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_USERAGENT, options.userAgent.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &statusLine);

    const CURLcode rc = curl_easy_perform(c);

    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    // Copied because the string belongs to the handle; it is filled in after a failed transfer
    // too.
    if (effective)
        r.finalUrl = QString::fromUtf8(effective);

    // Holds for a 404 as well, since libcurl is not told to fail on HTTP error statuses.
    if (rc == CURLE_OK) {
        r.status = status;
        r.statusLine = QString::fromLatin1(statusLine);
        return r;
    }
    // A transfer that broke off may have left part of a body.
    r.body.clear();
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        r.error = QStringLiteral("answer larger than %1 bytes").arg(options.maxBodyBytes);
        r.failure = HttpFailure::TooLarge;
    } else {
        // The buffer starts zeroed, so an empty one means libcurl left no details and its general
        // text for the code is used.
        r.error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
        r.failure = failureOf(rc);
    }
    return r;
}

QString httpFailureReason(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::None:
        return {};
    case HttpFailure::Timeout:
        return QStringLiteral("時間内に応答がありませんでした。");
    case HttpFailure::NoConnection:
        return QStringLiteral("接続できませんでした。");
    case HttpFailure::Security:
        return QStringLiteral("接続先の安全を確認できませんでした。");
    case HttpFailure::TooLarge:
        return QStringLiteral("応答が大きすぎます。");
    case HttpFailure::Other:
        break;
    }
    return QStringLiteral("通信に失敗しました。");
}

} // namespace zelmar::platform
