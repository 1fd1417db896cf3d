// The overlay's two bitmaps as the window holds them (ImgCanvas's bitmap, RootBTM, GentenPos and
// the drag and zoom requests), worked on by the window-free OverlayBitmaps: the route redraw
// after a drag or zoom, the wipe, and the segments of a traced road.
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

namespace {

// The window's bitmaps and requests lent to the logic for one operation: moved in (no pixel is
// copied) and moved back when the loan ends, whatever way the operation left.
class BitmapsLoan {
public:
    explicit BitmapsLoan(TCanvas2Form* c) : c_(c) {
        b.View = std::move(c->ImgCanvas->Bitmap);
        if (c->RootBTM)
            b.RootBTM = std::move(*c->RootBTM);
        b.GentenPos = {static_cast<float>(c->GentenPos.x()), static_cast<float>(c->GentenPos.y())};
        b.MapScrooled = c->MapScrooled;
        b.MapScrooledLengthX = c->MapScrooledLengthX;
        b.MapScrooledLengthY = c->MapScrooledLengthY;
        b.TotalMapScrooledLengthX = c->TotalMapScrooledLengthX;
        b.TotalMapScrooledLengthY = c->TotalMapScrooledLengthY;
        b.MapZoomed = c->MapZoomed;
    }
    ~BitmapsLoan() {
        c_->ImgCanvas->Bitmap = std::move(b.View);
        if (!b.RootBTM.isNull()) {
            if (!c_->RootBTM)
                c_->RootBTM = std::make_unique<QImage>();
            *c_->RootBTM = std::move(b.RootBTM);
        }
        c_->GentenPos = QPointF(b.GentenPos.X, b.GentenPos.Y);
        publishRequests();
        c_->TotalMapScrooledLengthX = b.TotalMapScrooledLengthX;
        c_->TotalMapScrooledLengthY = b.TotalMapScrooledLengthY;
    }
    BitmapsLoan(const BitmapsLoan&) = delete;
    BitmapsLoan& operator=(const BitmapsLoan&) = delete;

    // The requests as they stand, so that a nested redraw (while events run) finds a request
    // already taken.
    void publishRequests() {
        c_->MapScrooled = b.MapScrooled;
        c_->MapZoomed = b.MapZoomed;
    }

    overlay::OverlayBitmaps b;

private:
    TCanvas2Form* c_;
};

} // namespace

void TCanvas2Form::PaintRoot() {
    const long double oldShukushaku = main_->OldShukushaku;
    const long double shukushaku = main_->Shukushaku;
    const long double dx = MapScrooledLengthX;
    const long double dy = MapScrooledLengthY;
    const QScreen* s = screen();
    const QSize screenSize = s ? s->size() : QSize(1920, 1080);
    overlay::PaintRootStep step;
    {
        BitmapsLoan loan(this);
        step = loan.b.PaintRoot(oldShukushaku, shukushaku, screenSize, [&loan] {
            loan.publishRequests();
            processPendingEvents();
        });
    }
    ImgCanvas->update();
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

void TCanvas2Form::WithBitmaps(const std::function<void(overlay::OverlayBitmaps&)>& work) {
    BitmapsLoan loan(this);
    work(loan.b);
}

void TCanvas2Form::ImgCanvasClear() {
    {
        BitmapsLoan loan(this);
        if (loan.b.View.size() != ImgCanvas->size())
            loan.b.CreateView(ImgCanvas->size()); // a view of another size is made anew
        loan.b.ImgCanvasClear();
    }
    ImgCanvas->update();
}

void TCanvas2Form::CreateRootBTM() {
    if (RootBTM)
        return;
    BitmapsLoan loan(this);
    loan.b.CreateRootBTM();
}

void TCanvas2Form::CopyViewToRoot() {
    if (!RootBTM)
        return;
    BitmapsLoan loan(this);
    loan.b.CopyViewToRoot();
}

void TCanvas2Form::DrawRoadSegment(QPointF from, QPointF to) {
    const int width = main_->TrackBarLineWidth->value();
    // The memo colour as it is (its own alpha included), drawn without extra fading.
    const QColor colour = QColor::fromRgba(main_->ColorPanelMemo->Color());
    const QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    {
        BitmapsLoan loan(this);
        loan.b.DrawRoadSegment(from, to, pen);
    }
    // Only the segment's surroundings are painted again.
    const int margin = width / 2 + 2;
    ImgCanvas->update(
        QRectF(from, to).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

} // namespace zelmar::shell
