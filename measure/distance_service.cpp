#include "measure/distance_service.h"

#include "platform/http_client.h"

namespace zelmar::measure {

namespace {
QString failureText(const platform::HttpResponse& r) {
    if (!r.statusLine.isEmpty())
        return r.statusLine;
    if (!r.error.isEmpty())
        return r.error;
    return QStringLiteral("HTTP %1").arg(r.status);
}
} // namespace

ServiceDistance RequestLineDistance(const QString& serviceUrl, const QString& appId,
                                    LinePointLatLng p0, LinePointLatLng p1, int timeoutMs) {
    platform::HttpGetOptions options;
    options.timeoutMs = timeoutMs;
    options.connectTimeoutMs = timeoutMs;
    const platform::HttpResponse r =
        platform::httpGet(DistanceQueryUrl(serviceUrl, appId, p0, p1), options);
    if (!r.isSuccess() || r.body.isEmpty())
        return {0, failureText(r)};
    const std::optional<long double> km = DistanceKmFromAnswer(r.body);
    if (!km)
        return {0, failureText(r)};
    return {*km * 1000, {}};
}

} // namespace zelmar::measure
