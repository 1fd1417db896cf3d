#include "measure/page_answers.h"

#include <QLocale>

#include <cmath>

namespace zelmar::measure {
namespace {

// A degree text of our pages has at most 7 decimals; 32 characters leave room for any other
// page's way of writing a number, not for a kilobyte of digits saved into the settings.
constexpr qsizetype kMaxDegreeText = 32;

std::optional<double> finiteNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace

std::optional<int> PageZoomLevel(const QString& text) {
    bool ok = false;
    const int z = text.trimmed().toInt(&ok);
    if (!ok || z < kPageZoomMin || z > kPageZoomMax)
        return std::nullopt;
    return z;
}

std::optional<double> PageDragDistance(const QString& text, double screenExtent) {
    const std::optional<double> v = finiteNumber(text);
    if (!v || std::fabs(*v) > screenExtent)
        return std::nullopt;
    return v;
}

std::optional<int> PageElementOffset(const QString& text, int windowExtent) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 0 || v > windowExtent)
        return std::nullopt;
    return v;
}

std::optional<double> PageDegrees(const QString& text, double limit) {
    if (text.size() > kMaxDegreeText)
        return std::nullopt;
    const std::optional<double> v = finiteNumber(text);
    if (!v || std::fabs(*v) > limit)
        return std::nullopt;
    return v;
}

PageState ReadPageState(const QString& text) {
    if (text == QLatin1String("settled"))
        return PageState::Settled;
    if (text == QLatin1String("moving"))
        return PageState::Moving;
    return PageState::Unknown;
}

} // namespace zelmar::measure
