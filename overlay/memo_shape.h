#pragma once
// The shapes of the memo tools as the pending frame shows them: a line, a single or double arrow,
// an ellipse or a rectangle drawn into the shape bitmap, inside a 10-pixel margin so that the
// shape spans exactly from the drag's start to the pointer.
#include "overlay/memo_frame.h"

#include <QImage>
#include <QPen>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <utility>

namespace zelmar::overlay {

enum class MemoTool { Free, Line, SingleArrow, BothArrow, Ellipse, Rectangle };
enum class LineStyle { Solid, Dash, Dot };

// What the memo settings give a stroke: colour (its alpha used as is), width and style.
struct MemoPen {
    QRgb colour = 0xFF87CEEBu;
    int width = 3;
    LineStyle style = LineStyle::Solid;
};

// Arrow heads: wings this far back along the shaft and to either side, whatever the width.
inline constexpr double kArrowBack = 15;
inline constexpr double kArrowSide = 10;
// A frame must be larger than this on one axis to carry arrow heads.
inline constexpr double kArrowMinFrame = 15;

inline bool IsLineTool(MemoTool t) {
    return t == MemoTool::Line || t == MemoTool::SingleArrow || t == MemoTool::BothArrow;
}

// The pen of a shape: the memo colour and width, flat ends, the style's dashes in multiples of
// the width (dashed 3 on 1 off, dotted 1 on 1 off).
QPen ShapePen(const MemoPen& pen);

// The two wing points of an arrow head with its tip at B, for a shaft from A; none when A = B.
std::optional<std::pair<QPointF, QPointF>> ArrowHeadPoints(QPointF A, QPointF B);

// The line's ends inside a frame of size `frame`, chosen by the drag's direction from S to P:
// first the end where the drag began, then the end at the pointer.
std::pair<QPointF, QPointF> ShapeEndPoints(QPointF S, QPointF P, QSizeF frame);

// Renders the shape of `tool` for a drag from S to P into `bitmap`, remade at the frame's size
// (rounded half to even) and cleared. The free pen has no shape: the bitmap is left as it is.
void DrawRectMemoShape(QImage& bitmap, MemoTool tool, const MemoPen& pen, QSizeF frame, QPointF S,
                       QPointF P);

} // namespace zelmar::overlay
