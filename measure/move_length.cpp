/*
 * Computes a pointer distance from whole-pixel differences, with the event-position overload
 * narrowing both points and handing them to the single-precision one.
 */
#include "measure/move_length.h"

#include "measure/rounding.h"

#include <cmath>
#include <cstdlib>

namespace zelmar::measure {

long double GetMoveLength(SinglePoint A, SinglePoint B) {
    // Subtracting in long double keeps the truncation from acting on a difference already rounded
    // to float.
    const std::int64_t dx = Trunc(static_cast<long double>(A.X) - B.X);
    const std::int64_t dy = Trunc(static_cast<long double>(A.Y) - B.Y);
    constexpr std::int64_t exactLimit = std::int64_t{1} << 31; // squares and sum fit in 64 bits
    if (std::llabs(dx) < exactLimit && std::llabs(dy) < exactLimit)
        return std::sqrt(static_cast<long double>(dx * dx + dy * dy));
    // Only for absurd coordinates: avoid integer overflow.
    return std::hypot(static_cast<long double>(dx), static_cast<long double>(dy));
}

long double GetMoveLength(QPointF A, QPointF B) {
    return GetMoveLength(SinglePoint{static_cast<float>(A.x()), static_cast<float>(A.y())},
                         SinglePoint{static_cast<float>(B.x()), static_cast<float>(B.y())});
}

} // namespace zelmar::measure
