// The hooks' per-event path, piece by piece: translating a raw event, reading the shared block
// (as the hooks do, kept mapped, and as the exports do, opened for each use), posting the
// ClientMessage, and all of it together. The X parts need $DISPLAY.
#include <benchmark/benchmark.h>

#include "hooklib/hook_messages.h"
#include "hooklib/raw_input_reader.h"
#include "platform/shared_block.h"
#include "platform/x_messages.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

namespace hl = zelmar::hooklib;
using zelmar::platform::SharedField;

XIRawEvent rawButton(int evtype, int button) {
    XIRawEvent e{};
    e.evtype = evtype;
    e.detail = button;
    e.deviceid = e.sourceid = 4;
    return e;
}

void BM_DecodeMouse(benchmark::State& state) {
    const XIRawEvent events[] = {rawButton(XI_RawButtonPress, 1), rawButton(XI_RawButtonRelease, 1),
                                 rawButton(XI_RawButtonPress, 4),
                                 rawButton(XI_RawButtonRelease, 4)};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hl::mouseMessage(events[i++ & 3]));
}
BENCHMARK(BM_DecodeMouse);

void BM_DecodeKey(benchmark::State& state) {
    hl::KeyboardState kb;
    bool press = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hl::keyStroke(kb, 114, XK_Right, press));
        press = !press;
    }
}
BENCHMARK(BM_DecodeKey);

// A sending connection and a receiving window on a connection of its own, opened once for the
// whole run (opening one per benchmark round makes the rounds measure the server's bookkeeping).
struct Connections {
    Display* sender = XOpenDisplay(nullptr);
    Display* receiver = XOpenDisplay(nullptr);
    Window window = 0;
    Connections() {
        if (receiver) {
            window =
                XCreateSimpleWindow(receiver, DefaultRootWindow(receiver), 0, 0, 1, 1, 0, 0, 0);
            XSync(receiver, False);
        }
    }
    bool ok() const { return sender && receiver; }
    // Posted messages pile up at the receiver unless read now and then, outside the timing.
    void drain() {
        XSync(sender, False);
        XEvent ev;
        while (XPending(receiver) > 0)
            XNextEvent(receiver, &ev);
    }
};

Connections& connections() {
    static Connections c;
    return c;
}

// The keysym lookup the reader does for each key event (client-side keymap).
void BM_KeysymLookup(benchmark::State& state) {
    Display* d = connections().sender;
    if (!d) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(XkbKeycodeToKeysym(d, 38, 0, 0));
}
BENCHMARK(BM_KeysymLookup);

// What the exports do: open by name, map, read the target and the message, unmap, close.
void BM_BlockOpenAndRead(benchmark::State& state) {
    const int held = zelmar::platform::createSharedBlock();
    if (held < 0) {
        state.SkipWithError("no shared block");
        return;
    }
    for (auto _ : state) {
        const zelmar::platform::SharedBlockView block;
        benchmark::DoNotOptimize(block.read(SharedField::TargetWnd));
        benchmark::DoNotOptimize(block.read(SharedField::MouseMsg));
    }
    zelmar::platform::releaseSharedBlock(held);
}
BENCHMARK(BM_BlockOpenAndRead);

// What the hooks do for each event: check the block they keep mapped, read the two words.
void BM_BlockRead(benchmark::State& state) {
    const int held = zelmar::platform::createSharedBlock();
    if (held < 0) {
        state.SkipWithError("no shared block");
        return;
    }
    zelmar::platform::HeldSharedBlock block;
    for (auto _ : state) {
        const void* view = block.view();
        benchmark::DoNotOptimize(zelmar::platform::readField(view, SharedField::TargetWnd));
        benchmark::DoNotOptimize(zelmar::platform::readField(view, SharedField::MouseMsg));
    }
    zelmar::platform::releaseSharedBlock(held);
}
BENCHMARK(BM_BlockRead);

constexpr std::size_t kDrainEvery = 4096;

void BM_Post(benchmark::State& state) {
    Connections& c = connections();
    if (!c.ok()) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    const std::uint32_t msg = zelmar::platform::registerMessage(c.sender, "Zelmar2_Mouse");
    std::size_t n = 0;
    for (auto _ : state) {
        zelmar::platform::postMessage(c.sender, c.window, msg, hl::WM_MOUSEMOVE, 0);
        if (++n % kDrainEvery == 0) {
            state.PauseTiming();
            c.drain();
            state.ResumeTiming();
        }
    }
    c.drain();
}
BENCHMARK(BM_Post);

// Everything a hook does for one event once it is translated.
void BM_BlockReadAndPost(benchmark::State& state) {
    Connections& c = connections();
    const int held = zelmar::platform::createSharedBlock();
    if (!c.ok() || held < 0) {
        state.SkipWithError("no DISPLAY or no shared block");
        return;
    }
    // The block is the machine's one: put back what a running program had in it.
    std::uint32_t savedTarget = 0, savedMsg = 0;
    {
        zelmar::platform::SharedBlockView block;
        savedTarget = block.read(SharedField::TargetWnd);
        savedMsg = block.read(SharedField::MouseMsg);
        block.write(SharedField::TargetWnd, static_cast<std::uint32_t>(c.window));
        block.write(SharedField::MouseMsg,
                    zelmar::platform::registerMessage(c.sender, "Zelmar2_Mouse"));
    }
    zelmar::platform::HeldSharedBlock heldBlock;
    std::size_t n = 0;
    for (auto _ : state) {
        hl::postHookMessage(c.sender, heldBlock, hl::HookKind::Mouse, hl::WM_MOUSEMOVE, 0);
        if (++n % kDrainEvery == 0) {
            state.PauseTiming();
            c.drain();
            state.ResumeTiming();
        }
    }
    c.drain();
    {
        zelmar::platform::SharedBlockView block;
        block.write(SharedField::TargetWnd, savedTarget);
        block.write(SharedField::MouseMsg, savedMsg);
    }
    zelmar::platform::releaseSharedBlock(held);
}
BENCHMARK(BM_BlockReadAndPost);

} // namespace

BENCHMARK_MAIN();
