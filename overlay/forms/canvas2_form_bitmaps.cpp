// The overlay's drawings as the window shows them: the route redraw after a drag or zoom with the
// straight-line result moved along, the wipe, and the segments of a traced road, all worked on the
// form's own OverlayBitmaps, which ImgCanvas paints.
#include "overlay/length_display_place.h"
#include "overlay/overlay_bitmaps.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace zelmar::shell {

void TCanvas2Form::PaintRoot() {
    MapViewChanged(); // a drag or zoom moved the map under the overlay
    // A drag that ends while the events of a redraw run asks again; the running redraw takes
    // that request once its own step is done, so that no shift is applied to half-made bitmaps.
    if (paintingRoot_) {
        paintRootAgain_ = true;
        return;
    }
    paintingRoot_ = true;
    do {
        paintRootAgain_ = false;
        paintRootStep();
    } while (paintRootAgain_);
    paintingRoot_ = false;
}

void TCanvas2Form::paintRootStep() {
    const long double oldShukushaku = main_->OldShukushaku;
    const long double shukushaku = main_->Shukushaku;
    const long double dx = Bitmaps.MapScrooledLengthX;
    const long double dy = Bitmaps.MapScrooledLengthY;
    const QScreen* s = screen();
    const QSize screenSize = s ? s->size() : QSize(1920, 1080);
    const overlay::PaintRootRequest request = overlay::PendingRequest(Bitmaps);
    const overlay::PaintRootStep step =
        Bitmaps.PaintRoot(oldShukushaku, shukushaku, screenSize, [] { processPendingEvents(); });
    ImgCanvas->update();
    // What a road measurement can take back moves with the map too; a measurement dropped by
    // leaving measuring mode keeps nothing.
    if (TraceHist.Active() && !GettingRoadLength && !Pause)
        TraceCheckpointAtEnd();
    if (step != overlay::PaintRootStep::None && TraceHist.Active()) {
        TraceSnaps.Follow(request, oldShukushaku, shukushaku, screenSize);
        if (step == overlay::PaintRootStep::Scroll)
            TraceHist.Shift(QPointF(static_cast<double>(dx), static_cast<double>(dy)));
        else
            TraceHist.Zoom(overlay::ZoomFactor(oldShukushaku, shukushaku), Bitmaps.View.size());
    }
    if (BtnHide->isHidden())
        return;
    // The straight-line result moves with the map.
    switch (step) {
    case overlay::PaintRootStep::Scroll: {
        const overlay::LengthDisplayPlace p = overlay::PlaceAfterScroll(
            PanelLength->pos(), PanelLength->size(), size(), BtnHide->height(), dx, dy);
        PanelLength->move(p.panelLength.toPoint());
        BtnHide->move(p.btnHide.toPoint());
        BtnHide->raise();
        break;
    }
    case overlay::PaintRootStep::Zoom: {
        const overlay::LengthDisplayPlace p = overlay::PlaceAfterZoom(
            BtnHide->pos(), BtnHide->size(), LblLength->width(), ImgCanvas->size(),
            overlay::ZoomFactor(oldShukushaku, shukushaku));
        BtnHide->move(p.btnHide.toPoint());
        PanelLength->move(p.panelLength.toPoint());
        break;
    }
    case overlay::PaintRootStep::ZoomDropped:
        BtnHide->click(); // closes the straight-line result
        break;
    case overlay::PaintRootStep::None:
        break;
    }
}

void TCanvas2Form::ImgCanvasClear() {
    if (Bitmaps.View.size() != ImgCanvas->size())
        Bitmaps.CreateView(ImgCanvas->size()); // a view of another size is made anew
    Bitmaps.ImgCanvasClear();
    ImgCanvas->update();
    if (TraceHist.Active())
        TraceSnaps.FollowClear(Bitmaps.View.size());
}

void TCanvas2Form::DrawRoadSegment(QPointF from, QPointF to) {
    const int width = main_->TrackBarLineWidth->value();
    // The memo colour as it is (its own alpha included), drawn without extra fading.
    const QColor colour = QColor::fromRgba(main_->ColorPanelMemo->Color());
    const QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    Bitmaps.DrawRoadSegment(from, to, pen);
    // Only the segment's surroundings are painted again.
    const int margin = width / 2 + 2;
    ImgCanvas->update(
        QRectF(from, to).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

} // namespace zelmar::shell
