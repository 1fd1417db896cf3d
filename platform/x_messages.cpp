#include "platform/x_messages.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace zelmar::platform {
namespace {

constexpr std::uint8_t kXcbClientMessage = 33; // ClientMessage in the core protocol
constexpr std::uint8_t kSentEventBit = 0x80;

// xcb_client_message_event_t, laid out as on the wire.
constexpr std::size_t kFormatOffset = 1;
constexpr std::size_t kWindowOffset = 4;
constexpr std::size_t kTypeOffset = 8;
constexpr std::size_t kDataOffset = 12;

std::uint32_t word(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v); // xcb hands events in host byte order
    return v;
}

// Displays whose protocol errors are dropped. A fixed table of atomics: the handler may run on
// any thread that reads from any connection.
constexpr std::size_t kMaxQuietDisplays = 16;
std::array<std::atomic<Display*>, kMaxQuietDisplays> quietDisplays{};
std::atomic<XErrorHandler> previousHandler{nullptr};
std::once_flag handlerInstalled;

int dropQuietErrors(Display* display, XErrorEvent* error) {
    for (const auto& d : quietDisplays)
        if (d.load(std::memory_order_acquire) == display)
            return 0;
    const XErrorHandler previous = previousHandler.load();
    return previous ? previous(display, error) : 0;
}

} // namespace

std::uint32_t registerMessage(Display* display, const char* name) {
    if (!display || !name || !*name)
        return 0;
    return static_cast<std::uint32_t>(XInternAtom(display, name, False));
}

bool postMessage(Display* display, Window window, std::uint32_t message, std::uint32_t wParam,
                 std::uint32_t lParam) {
    if (!display || window == None || message == None)
        return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.display = display;
    ev.xclient.window = window;
    ev.xclient.message_type = message;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(wParam);
    ev.xclient.data.l[1] = static_cast<long>(lParam);
    // No event mask: the event goes to the client that created the window, mapped or not.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &ev);
    XFlush(display);
    return sent != 0;
}

std::optional<PostedMessage> decodeClientMessage(const XEvent& event, std::uint32_t message) {
    if (event.type != ClientMessage || message == 0 || event.xclient.format != 32 ||
        event.xclient.message_type != message)
        return std::nullopt;
    // Xlib widens each 32-bit word into a long; the low word is what was sent.
    return PostedMessage{static_cast<std::uint32_t>(event.xclient.window),
                         static_cast<std::uint32_t>(event.xclient.data.l[0]),
                         static_cast<std::uint32_t>(event.xclient.data.l[1])};
}

std::optional<PostedMessage> decodeXcbClientMessage(const void* xcbEvent, std::uint32_t message) {
    if (!xcbEvent || message == 0)
        return std::nullopt;
    const auto* p = static_cast<const unsigned char*>(xcbEvent);
    if ((p[0] & ~kSentEventBit) != kXcbClientMessage || p[kFormatOffset] != 32 ||
        word(p + kTypeOffset) != message)
        return std::nullopt;
    return PostedMessage{word(p + kWindowOffset), word(p + kDataOffset), word(p + kDataOffset + 4)};
}

void ignoreProtocolErrors(Display* display) {
    std::call_once(handlerInstalled, [] { previousHandler = XSetErrorHandler(dropQuietErrors); });
    for (auto& d : quietDisplays) {
        Display* expected = nullptr;
        if (d.compare_exchange_strong(expected, display))
            return;
    }
}

void stopIgnoringProtocolErrors(Display* display) {
    for (auto& d : quietDisplays) {
        Display* expected = display;
        if (d.compare_exchange_strong(expected, nullptr))
            return;
    }
}

} // namespace zelmar::platform
