#pragma once
// Registered window messages between processes on one X display. A message name becomes an atom
// (every client of the display gets the same number for the same name); posting sends a
// ClientMessage of that type to a window, format 32, l[0] = wParam and l[1] = lParam. Posting
// never waits for the receiver. On the wire each parameter is one 32-bit word.
#include <cstdint>
#include <optional>

#include <X11/Xlib.h>

namespace zelmar::platform {

// The atom for name, created when new; 0 when it cannot be registered.
std::uint32_t registerMessage(Display* display, const char* name);

// Sends the message to window and flushes the connection. False when the request could not be
// queued (no display, no window, no message); an error the server reports later (the window is
// gone) is not seen here.
bool postMessage(Display* display, Window window, std::uint32_t message, std::uint32_t wParam,
                 std::uint32_t lParam);

struct PostedMessage {
    std::uint32_t window = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};

// Receiving side, Xlib: the parameters when event is a ClientMessage of that message.
std::optional<PostedMessage> decodeClientMessage(const XEvent& event, std::uint32_t message);

// Receiving side, xcb (Qt's native event filter hands "xcb_generic_event_t" events): xcbEvent
// points at the 32 bytes of an xcb event; the parameters when it is a ClientMessage (sent or not)
// of that message with format 32.
std::optional<PostedMessage> decodeXcbClientMessage(const void* xcbEvent, std::uint32_t message);

// Protocol errors that the server reports for requests on display (a target window that no longer
// exists, for instance) are dropped instead of reaching the process's X error handler, whose
// default ends the process. Errors on other displays go on to the handler that was in place.
void ignoreProtocolErrors(Display* display);
void stopIgnoringProtocolErrors(Display* display);

} // namespace zelmar::platform
