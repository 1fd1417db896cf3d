/*
 * Works out, from plain positions and sizes, how a traced road is shown: which way the pointer
 * faces, which cursor file fits, how a mark is titled and where panels go. Nothing is stored here,
 * so the caller carries the judged position and direction between calls. DirectionCursorFile takes
 * the direction JudgeDirection yields, and ImgCapturePlace takes the corner number from
 * ChooseImgCapturePos.
 */
#include "measure/road_rules.h"

#include "measure/rounding.h"

#include <cstdlib>

namespace zelmar::measure {

bool MovedEnoughToJudge(QPoint cursorPos, QPoint pointer) {
    // Exactly 5 pixels still counts as inside the box; 6 on one axis alone is enough.
    return std::abs(pointer.x() - cursorPos.x()) > 5 || std::abs(pointer.y() - cursorPos.y()) > 5;
}

DirectionJudgement JudgeDirection(QPoint c, QPoint p, int idoHoko) {
    DirectionJudgement j{idoHoko, false};
    auto pick = [&j](int direction) {
        if (direction != j.idoHoko) {
            j.idoHoko = direction;
            j.changed = true;
        }
    };
    // The four tests split at the same lines through c, so those that fire together agree: from
    // (100, 100) to (110, 90) both the right and the up test pick kUpRight. When none fires, the
    // direction passed in is kept.
    if (p.x() >= c.x() + 5)
        pick(p.y() >= c.y() ? kDownRight : kUpRight);
    if (p.x() < c.x() - 5)
        pick(p.y() >= c.y() ? kDownLeft : kUpLeft);
    if (p.y() > c.y() + 5)
        pick(p.x() >= c.x() ? kDownRight : kDownLeft);
    if (p.y() < c.y() - 5)
        pick(p.x() >= c.x() ? kUpRight : kUpLeft);
    return j;
}

QString DirectionCursorFile(int idoHoko, int shudan) {
    // Modes 2 and 3 have two shapes, so a direction that is not a right one shows the left shape;
    // modes 0 and 1 give an empty name for a value outside the four.
    const bool right = idoHoko == kUpRight || idoHoko == kDownRight;
    switch (shudan) {
    case 0:
    case 1:
        switch (idoHoko) {
        case kUpRight:
            return QStringLiteral("Data/car_UpRight.cur");
        case kDownRight:
            return QStringLiteral("Data/car_DownRight.cur");
        case kDownLeft:
            return QStringLiteral("Data/car_DownLeft.cur");
        case kUpLeft:
            return QStringLiteral("Data/car_UpLeft.cur");
        default:
            return {};
        }
    case 2:
        return right ? QStringLiteral("Data/man_R.cur") : QStringLiteral("Data/man_L.cur");
    case 3:
        return right ? QStringLiteral("Data/bike_R.cur") : QStringLiteral("Data/bike_L.cur");
    default:
        return {};
    }
}

QString RouteMarkerText(RouteMarker kind, int row, int pauseCount) {
    QString title;
    switch (kind) {
    case RouteMarker::Start:
        title = QStringLiteral("出発地点");
        break;
    case RouteMarker::Via:
        title = QStringLiteral("通過地点(%1)").arg(pauseCount);
        break;
    case RouteMarker::End:
        title = QStringLiteral("到着地点");
        break;
    }
    return QString::number(row + 1) + QLatin1Char('.') + title;
}

int ChooseImgCapturePos(QPointF p, QSizeF overlay, QSizeF capture) {
    // With an 800 × 600 overlay and a 200 × 150 capture the limits are x 570 and y 420, so a
    // pointer at (600, 100) gives 3. Room on the left or above is not tested.
    const bool roomBelow = p.y() <= overlay.height() - capture.height() - 30;
    if (p.x() <= overlay.width() - capture.width() - 30)
        return roomBelow ? 2 : 1;
    return roomBelow ? 3 : 0;
}

QPointF ImgCapturePlace(int pos, QPointF p, QSizeF s) {
    switch (pos) {
    case 0:
        return {p.x() - s.width() - 30, p.y() - s.height() - 30};
    case 1:
        return {p.x() + 30, p.y() - s.height() - 30};
    case 2:
        return {p.x() + 30, p.y() + 30};
    default:
        return {p.x() - s.width() - 30, p.y() + 30};
    }
}

QSize PauseSnapshotSize(QSizeF panelLength) {
    return QSize(static_cast<int>(Round((panelLength.width() + 20) * 2.0L)),
                 static_cast<int>(Round((panelLength.height() + 30) * 2.0L)));
}

QRect PauseSnapshotRect(QPointF p, QSize s) {
    const long double halfW = s.width() / 2.0L;
    const long double halfH = s.height() / 2.0L;
    // Each corner is rounded on its own, so an odd size can lose a pixel: width 5 around x 100
    // runs from 97.5 to 102.5, which round to 98 and 102, 4 wide.
    const QPoint topLeft(static_cast<int>(Round(p.x() - halfW)),
                         static_cast<int>(Round(p.y() - halfH)));
    const QPoint bottomRight(static_cast<int>(Round(p.x() + halfW)),
                             static_cast<int>(Round(p.y() + halfH)));
    // From corner to corner, the far corner not included.
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

QPointF RunningLengthPlace(QPointF p, QSizeF panel, QSizeF overlay) {
    // The axes are decided separately: in an 800-wide overlay a 200-wide panel goes right up to x
    // 570, and at 571 it flips left to 341.
    const double x =
        overlay.width() - panel.width() - 30 >= p.x() ? p.x() + 30 : p.x() - panel.width() - 30;
    const double y =
        overlay.height() - panel.height() - 30 >= p.y() ? p.y() + 30 : p.y() - panel.height() - 30;
    return {x, y};
}

QString AllRowsFilledMessage() {
    return QStringLiteral("すべての距離測定欄に測定結果が入力されました。");
}

} // namespace zelmar::measure
