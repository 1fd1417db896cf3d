#pragma once
// Rules of tracing a road that need no window: the direction of travel that picks the pointer
// shape, the shape files, the marks put on the map page, where the running length and the pause
// snapshot go beside the pointer. The help line texts are measure/help_texts.h.
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace zelmar::measure {

// IdoHoko: the direction of travel the pointer shape shows.
enum IdoHoko : int { kUpRight = 0, kDownRight = 1, kDownLeft = 2, kUpLeft = 3 };

// The direction is judged again only after the pointer left a 5-pixel box around where it was
// last judged (screen pixels).
bool MovedEnoughToJudge(QPoint cursorPos, QPoint pointer);

struct DirectionJudgement {
    int idoHoko = kUpRight;
    bool changed = false; // some test picked a direction other than the one shown at its turn
};

// Four tests in order, each able to override the one before: right, left, down, up of the last
// judged position by more than 5 pixels (right by 5 or more). Ties go to the right and down.
DirectionJudgement JudgeDirection(QPoint cursorPos, QPoint pointer, int idoHoko);

// The cursor file (relative to the program folder) for a direction and a leg's transport mode;
// empty for rest and for no mode.
QString DirectionCursorFile(int idoHoko, int shudan);

enum class RouteMarker { Start = 0, Via = 1, End = 2 };
// The title of a mark on the map page, e.g. "1.出発地点" or "2.通過地点(3)"; row is 0-based.
QString RouteMarkerText(RouteMarker kind, int row, int pauseCount);

// The pause snapshot: which corner of the pointer it sits at (0 above-left, 1 above-right,
// 2 below-right, 3 below-left), chosen so that it stays inside the overlay when it can.
int ChooseImgCapturePos(QPointF pointer, QSizeF overlay, QSizeF capture);
// Its top-left corner, 30 pixels off the pointer at that corner.
QPointF ImgCapturePlace(int imgCapturePos, QPointF pointer, QSizeF capture);
// Size of the snapshot for a running-length panel of that size.
QSize PauseSnapshotSize(QSizeF panelLength);
// The screen rectangle copied for it, centred on the pointer (screen pixels).
QRect PauseSnapshotRect(QPointF pointerScreen, QSize snapshot);

// The running length panel beside the pointer: right of and below it when there is room in the
// overlay, else left of or above it, 30 pixels off.
QPointF RunningLengthPlace(QPointF pointer, QSizeF panel, QSizeF overlay);

// The message when no later leg can take a result.
QString AllRowsFilledMessage();

} // namespace zelmar::measure
