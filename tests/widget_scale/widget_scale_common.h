#pragma once
// What the scale, straight-line and address tests share: the windows built around a scripted
// page, and left clicks and moves on the overlay's picture as the window receives them.
#include <QPoint>
#include <QPointF>

namespace zelmar::mapview {
class FakeMapBrowser;
}
namespace zelmar::shell {
class TZelmar_MainForm;
}
namespace zelmar::widget_common {
class TestHome;
}

namespace zelmar::widget_scale {

extern const widget_common::TestHome* g_home;
extern shell::TZelmar_MainForm* g_main;
extern mapview::FakeMapBrowser* g_page;

// The real pointer there (the handlers read it), then the event.
void pointerTo(QPoint screen);
QPoint screenOf(QPointF canvasPoint);
// Press, release and click of the left button on the picture at a canvas point.
void leftClick(QPointF canvasPoint);
void moveTo(QPointF canvasPoint);

} // namespace zelmar::widget_scale
