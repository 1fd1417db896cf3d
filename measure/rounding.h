#pragma once
// The three ways the program turns a real into a whole number. Each caller names the one it
// needs: Round (halves to the even neighbour, the platform's rounding), Trunc (toward zero) and
// RoundOff (halves away from zero, the rounding of all time arithmetic). Results saturate at the
// limits of a 64-bit integer and a NaN gives 0, so no input makes the conversion undefined.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelmar::measure {

namespace detail {
// x is already integral (or not finite); convert without undefined behaviour.
inline std::int64_t saturate(long double x) {
    constexpr long double lo = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
    constexpr long double hi = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (std::isnan(x))
        return 0;
    if (x <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (x >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(x);
}
} // namespace detail

// Toward zero: 2.9 -> 2, -2.9 -> -2.
inline std::int64_t Trunc(long double x) {
    return detail::saturate(std::trunc(x));
}

// Nearest, halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
inline std::int64_t Round(long double x) {
    // nearbyint follows the rounding mode; the program never changes it from to-nearest, but a
    // library might, so the mode is pinned for the call.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(x);
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    return detail::saturate(r);
}

// Halves away from zero: truncate x + 0.5 when x >= 0, x - 0.5 otherwise.
inline std::int64_t RoundOff(long double x) {
    return x >= 0 ? Trunc(x + 0.5L) : Trunc(x - 0.5L);
}

} // namespace zelmar::measure
