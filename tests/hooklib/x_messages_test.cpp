// Recognising a hook message on the receiving side, from Xlib events and from the raw xcb event
// bytes that a Qt native event filter is handed.
// Test framework first: the X headers define None, Bool and Status as macros.
#include <gtest/gtest.h>

#include "platform/x_messages.h"

#include <cstring>

namespace {

using zelmar::platform::decodeClientMessage;
using zelmar::platform::decodeXcbClientMessage;

constexpr std::uint32_t kAtom = 0x1F3;

struct XcbBytes {
    unsigned char b[32] = {};
    XcbBytes(std::uint8_t type, std::uint8_t format, std::uint32_t atom, std::uint32_t w,
             std::uint32_t l) {
        b[0] = type;
        b[1] = format;
        const std::uint32_t window = 0x00C00007;
        std::memcpy(b + 4, &window, 4);
        std::memcpy(b + 8, &atom, 4);
        std::memcpy(b + 12, &w, 4);
        std::memcpy(b + 16, &l, 4);
    }
};

TEST(XcbClientMessage, DecodesOurMessageOnly) {
    const auto m = decodeXcbClientMessage(XcbBytes(33, 32, kAtom, 0x0202, 0xC01E0001).b, kAtom);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->window, 0x00C00007u);
    EXPECT_EQ(m->wParam, 0x0202u);
    EXPECT_EQ(m->lParam, 0xC01E0001u);
    // Sent by another client (as every posted message is): the top bit of the type is set.
    EXPECT_TRUE(decodeXcbClientMessage(XcbBytes(33 | 0x80, 32, kAtom, 1, 2).b, kAtom));

    EXPECT_FALSE(decodeXcbClientMessage(XcbBytes(33, 32, kAtom + 1, 1, 2).b, kAtom))
        << "other message";
    EXPECT_FALSE(decodeXcbClientMessage(XcbBytes(33, 8, kAtom, 1, 2).b, kAtom)) << "format 8";
    EXPECT_FALSE(decodeXcbClientMessage(XcbBytes(34, 32, kAtom, 1, 2).b, kAtom)) << "MappingNotify";
    EXPECT_FALSE(decodeXcbClientMessage(XcbBytes(33, 32, 0, 1, 2).b, 0)) << "nothing registered";
    EXPECT_FALSE(decodeXcbClientMessage(nullptr, kAtom));
}

TEST(XlibClientMessage, DecodesOurMessageOnly) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.format = 32;
    ev.xclient.message_type = kAtom;
    ev.xclient.window = 0x00C00007;
    ev.xclient.data.l[0] = 0x020A;
    ev.xclient.data.l[1] = 0xC0380001L; // Xlib hands a 32-bit word widened into a long
    const auto m = decodeClientMessage(ev, kAtom);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->wParam, 0x020Au);
    EXPECT_EQ(m->lParam, 0xC0380001u);
    EXPECT_FALSE(decodeClientMessage(ev, kAtom + 1));
    ev.type = PropertyNotify;
    EXPECT_FALSE(decodeClientMessage(ev, kAtom));
}

} // namespace
