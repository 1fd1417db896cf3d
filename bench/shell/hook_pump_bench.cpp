// The message pump's cost for one hook mouse message, from the ClientMessage the native event
// filter is handed to the main window's handling of it, for pointer motions that the handling
// turns away: every motion of the pointer anywhere on the desktop costs this much. It runs the
// real window set around a scripted page, so it needs $DISPLAY (start it under Xvfb).
#include "mapview/fake_map_browser.h"
#include "shell/application_service.h"
#include "shell/hook_gates.h"
#include "shell/main_form.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCursor>
#include <QRadioButton>
#include <QScreen>

#include <benchmark/benchmark.h>

// X11 headers last: their macros clash with Qt's.
#include "platform/x_messages.h"

#include <xcb/xcb.h>

using namespace zelmar;

namespace {

shell::TZelmar_MainForm* g_main = nullptr;

// The 32 bytes the hooks post, as Qt's native event filter is handed them.
xcb_client_message_event_t hookMessage(unsigned wParam) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE | 0x80; // sent by another client
    ev.format = 32;
    ev.window = static_cast<xcb_window_t>(g_main->winId());
    ev.type = platform::registerMessage(x11->display(), "Zelmar2_Mouse");
    ev.data.data32[0] = wParam;
    return ev;
}

// One motion message through the filter and the main window's handling.
void pumpMotions(benchmark::State& state) {
    xcb_client_message_event_t ev = hookMessage(shell::kWmMouseMove);
    auto* service = shell::TFMXApplicationService::instance();
    const QByteArray type("xcb_generic_event_t");
    for (auto _ : state) {
        if (!service->nativeEventFilter(type, &ev, nullptr)) {
            state.SkipWithError("the filter did not take the hook message");
            return;
        }
        QCoreApplication::sendPostedEvents();
    }
}

// Map operation mode, the pointer over another part of the desktop.
void BM_PumpMotionOverTheDesktop(benchmark::State& state) {
    g_main->RadioButtonMap->setChecked(true);
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    pumpMotions(state);
}
BENCHMARK(BM_PumpMotionOverTheDesktop)->MeasureProcessCPUTime();

// Measuring mode without a map drag: a gate before any about the cursor turns the motion away.
void BM_PumpMotionWhileMeasuring(benchmark::State& state) {
    g_main->RadioButtonSokutei->setChecked(true);
    pumpMotions(state);
    g_main->RadioButtonMap->setChecked(true);
}
BENCHMARK(BM_PumpMotionWhileMeasuring)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    widget_common::TestHome home;
    QApplication app(argc, argv);
    shell::TFMXApplicationService::install();
    home.preparedConfig();
    auto* page = new mapview::FakeMapBrowser;
    return widget_common::runOnWindows(
        page, g_main, 100, [](const shell::TZelmar_MainForm& m) { return m.IsStart; },
        [&] {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        });
}
