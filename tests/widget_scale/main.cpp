/*
 * Moves the pointer and clicks on the canvas for this program's tests, and starts the program. A
 * canvas point is turned into a screen position, the real pointer is sent there, and the canvas
 * handlers are then called directly with the canvas point. The helpers use the shared pointers
 * that main hands to runWidgetTestProgram, so they work only once the form exists.
 */
#include "widget_scale_common.h"

#include "mapview/fake_map_browser.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

namespace zelmar::widget_scale {

const widget_common::TestHome* g_home = nullptr;
shell::TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

void pointerTo(QPoint p) {
    QCursor::setPos(p);
    // The X server may move the pointer a little later, so this waits up to 2 seconds for it to
    // arrive.
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), p, 2000);
}

QPoint screenOf(QPointF canvasPoint) {
    return g_main->Canvas2Form->ImgCanvas->mapToGlobal(canvasPoint.toPoint());
}

void leftClick(QPointF p) {
    shell::TCanvas2Form* c = g_main->Canvas2Form;
    pointerTo(screenOf(p));
    c->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasMouseUp(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasClick();
}

void moveTo(QPointF p) {
    pointerTo(screenOf(p));
    g_main->Canvas2Form->ImgCanvasMouseMove(Qt::NoButton, Qt::NoModifier, p);
}

} // namespace zelmar::widget_scale

using namespace zelmar;

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.config = {{"ChangeCursor", "Value", "0"}, {"ShowRoadLine", "Value", "1"}};
    // The map page's scale: 200 m per 100 pixels.
    start.pageScale = QStringLiteral("ZoomLevel:15;roadmap D = 200");
    return widget_common::runWidgetTestProgram(argc, argv, start, widget_scale::g_main,
                                               &widget_scale::g_home, &widget_scale::g_page);
}
