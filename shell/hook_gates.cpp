/*
 * Sorts hooked mouse messages and polls the map page for the effect of a drag or wheel turn.
 * firstClosedGate names the condition that stops a message, classifyRelease tells a click from a
 * drag, and the label functions cut the zoom and map type out of the page's text. The poll
 * functions reach the page through callbacks and keep nothing between calls. They stop at a
 * result, after a fixed number of tries, or when the wait callback reports the end.
 */
#include "shell/hook_gates.h"

#include "measure/page_answers.h"
#include "measure/rounding.h"

#include <cmath>
#include <cstdlib>

namespace zelmar::shell {

HookGate firstClosedGate(const HookGateInput& in, HookGate last) {
    // A gate numbered after `last` counts as open and its test is not run, so the enum's values
    // must rise in the order of the tests below. The lambdas delay each test: the cursor is looked
    // up only once the gates before it are open.
    const auto closed = [last](HookGate g, auto&& isClosed) {
        return static_cast<int>(g) <= static_cast<int>(last) && isClosed();
    };
    if (closed(HookGate::MapLoading, [&] { return in.mapLoading; }))
        return HookGate::MapLoading;
    if (closed(HookGate::NotMapTab, [&] { return !in.mapTabActive; }))
        return HookGate::NotMapTab;
    if (closed(HookGate::VertualMouseUp, [&] { return in.vertualMouseUp; }))
        return HookGate::VertualMouseUp;
    if (closed(HookGate::OverVersionForm, [&] { return in.cursorOverVersionForm(); }))
        return HookGate::OverVersionForm;
    if (closed(HookGate::VersionFormClosing,
               [&] { return in.mapOperationMode && in.versionFormClosing; }))
        return HookGate::VersionFormClosing;
    if (closed(HookGate::GooStartPage, [&] { return in.urlIsGooBase; }))
        return HookGate::GooStartPage;
    // A drag under way opens this gate and the next, so neither cuts it off halfway.
    if (closed(HookGate::OtherProviderNoDrag,
               [&] { return in.providerIsOther && !in.mapDragging; }))
        return HookGate::OtherProviderNoDrag;
    if (closed(HookGate::NotMapModeNoDrag, [&] { return !in.mapOperationMode && !in.mapDragging; }))
        return HookGate::NotMapModeNoDrag;
    if (closed(HookGate::ForeignWindow, [&] { return !in.cursorOverOwnWindow(); }))
        return HookGate::ForeignWindow;
    if (closed(HookGate::OutsideCanvas, [&] { return !in.cursorInsideCanvas(); }))
        return HookGate::OutsideCanvas;
    return HookGate::Pass;
}

bool hookMessageActedOn(unsigned wParam) {
    return wParam == kWmLButtonDown || wParam == kWmLButtonUp || wParam == kWmMouseWheel;
}

bool insideScreenRect(int x, int y, int left, int top, int width, int height) {
    // The left and top edges are inside, the right and bottom are not: with left 10 and width 5, x
    // may be 10 to 14.
    return x >= left && y >= top && x < left + width && y < top + height;
}

ReleaseKind classifyRelease(QPointF down, QPoint up) {
    // The point (0, 0) marks that no press was recorded, so it is tested before any distance is
    // taken.
    if (down.x() == 0.0 && down.y() == 0.0)
        return ReleaseKind::NoPress;
    const auto dX = measure::Round(static_cast<long double>(up.x()) - down.x());
    const auto dY = measure::Round(static_cast<long double>(up.y()) - down.y());
    // Both distances must stay below 5 after rounding: 4 and 4 is a click, 5 and 0 ends a drag.
    if (std::llabs(dX) < 5 && std::llabs(dY) < 5)
        return ReleaseKind::Click;
    return ReleaseKind::DragEnd;
}

QString mapTypeFromZoomLabel(const QString& label) {
    // In "abcdefghij12;ROADMAP D = 5" p is 12 and q is 20, which gives "roadmap". Without a ";" p
    // is -1, so the text is taken from the label's start.
    const qsizetype p = label.indexOf(QLatin1Char(';'));
    const qsizetype q = label.indexOf(QStringLiteral(" D = "));
    if (q < 0)
        return label.mid(p + 1).toLower();
    // Text between the ";" and " D = " (when ";" comes later, nothing lies between).
    const qsizetype from = p + 1;
    const qsizetype count = q > from ? q - from : 0;
    return label.mid(from, count).trimmed().toLower();
}

QString zoomTextFromZoomLabel(const QString& label) {
    const qsizetype semi = label.indexOf(QLatin1Char(';'));
    constexpr qsizetype start = 10; // the 11th character
    if (semi < 0)
        return label.mid(start);
    // With the ";" at index 12 this takes two characters. A ";" at index 9 would give a length of
    // -1, which mid reads as "to the end", hence the check.
    return semi > start ? label.mid(start, semi - start) : QString();
}

DragDistanceResult pollDragDistance(const std::function<std::optional<DragDistanceText>()>& read,
                                    const std::function<bool()>& waitAndCheckEnding,
                                    QPointF mouseDifference, QSizeF screen) {
    DragDistanceResult r;
    // A distance of 0 on both axes means the page has no answer yet; movement on one axis is
    // enough to stop.
    for (int i = 0; i < kDragDistanceTries && r.x == 0 && r.y == 0; ++i) {
        const auto text = read();
        ++r.reads;
        // No text at all ends the polling at once with the mouse's distance, while text that is no
        // distance counts as 0 and is tried again.
        if (!text) {
            r.x = mouseDifference.x();
            r.y = mouseDifference.y();
            r.fromMouse = true;
            return r;
        }
        r.x = measure::PageDragDistance(text->x, screen.width()).value_or(0);
        r.y = measure::PageDragDistance(text->y, screen.height()).value_or(0);
        // This wait also follows a successful reading, so a stopped result may already hold a
        // distance; stoppedByEnd has to be checked first.
        if (waitAndCheckEnding()) {
            r.stoppedByEnd = true;
            return r;
        }
    }
    if (r.x == 0 && r.y == 0) {
        r.x = mouseDifference.x();
        r.y = mouseDifference.y();
        r.fromMouse = true;
    }
    return r;
}

ZoomPollResult pollZoomAfterWheel(const std::function<QString()> readZoomLabel,
                                  const std::function<bool()>& waitAndCheckEnding,
                                  int sliderValue) {
    ZoomPollResult r;
    // If no try gives a usable level, the result keeps the slider's value and `changed` stays
    // false.
    r.zoom = sliderValue;
    for (int i = 0; i < kZoomPollTries; ++i) {
        ++r.polls;
        // The wait comes before the reading, so the page has time to react to the wheel.
        if (waitAndCheckEnding()) {
            r.stoppedByEnd = true;
            return r;
        }
        const QString label = readZoomLabel();
        if (label.isEmpty())
            continue;
        // A level no page shows counts as no reading.
        const QString text = zoomTextFromZoomLabel(label);
        const std::optional<int> z = measure::PageZoomLevel(text);
        if (!z)
            continue;
        r.zoomText = text;
        r.zoom = *z;
        // A level equal to the slider's may be the old one still showing, so polling goes on. With
        // the slider at 6 and readings of 6 and 7, the second try returns 7.
        if (r.zoom != sliderValue) {
            r.changed = true;
            return r;
        }
    }
    return r;
}

GooPollResult pollGooChange(const std::function<bool()>& unchanged,
                            const std::function<bool()>& waitAndCheckEnding,
                            const std::function<void()>& refresh) {
    GooPollResult r;
    // The test runs before each wait, so a change that is already there costs no poll; refresh
    // then prepares the next test.
    for (int i = 0; i < kZoomPollTries && unchanged(); ++i) {
        ++r.polls;
        if (waitAndCheckEnding()) {
            r.stoppedByEnd = true;
            return r;
        }
        refresh();
    }
    return r;
}

} // namespace zelmar::shell
