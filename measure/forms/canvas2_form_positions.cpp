// Positions on our own map pages: the page's Web Mercator view, asked once after each change of
// the view, turns overlay points into latitude and longitude here, so that tracing a road costs
// no page call per pointer move. A traced leg keeps its positions in the route table's row; with
// the ellipsoid setting on, its length is measured along them.
#include "mapview/map_browser.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <utility>

namespace zelmar::shell {

void TCanvas2Form::MapViewChanged() {
    mapViewStale_ = true;
}

std::optional<route::GeoPoint> TCanvas2Form::PositionAt(QPointF overlayPoint) {
    TZelmar_MainForm* m = main_;
    const Provider p = m->provider();
    if ((p != Provider::Google && p != Provider::Yahoo) || !m->WebBrowser1 ||
        !m->WebBrowser1->pageLoaded() || Map_Left < 0 || Map_Top < 0)
        return std::nullopt;
    if (mapViewStale_) {
        mapView_ = measure::ParseMercatorView(
            m->WebBrowser1->GetTagValue(QStringLiteral("map_view"), QStringLiteral("value")));
        mapViewStale_ = false;
    }
    if (!mapView_)
        return std::nullopt;
    return measure::PixelToGeo(*mapView_, overlayPoint - QPointF(Map_Left, Map_Top));
}

void TCanvas2Form::BeginLegTrace(QPointF P) {
    TZelmar_MainForm* m = main_;
    tracedRow_ = m->MeasuredLeg();
    legTraceLost_ = true;
    if (tracedRow_ < 0)
        return;
    m->Route.Trace[tracedRow_].clear();
    legTraceLost_ = false;
    MapViewChanged();
    AddTracePoint(P);
}

void TCanvas2Form::AddTracePoint(QPointF P) {
    if (legTraceLost_ || tracedRow_ < 0)
        return;
    route::LegTrace& trace = main_->Route.Trace[tracedRow_];
    if (const std::optional<route::GeoPoint> at = PositionAt(P + ImgCanvas->pos())) {
        trace.push_back(*at);
    } else {
        // A leg with a gap in its positions would be measured short: none at all, then.
        trace.clear();
        legTraceLost_ = true;
    }
}

void TCanvas2Form::FollowTracedRow() {
    TZelmar_MainForm* m = main_;
    const int row = m->MeasuredLeg();
    if (row == tracedRow_ || tracedRow_ < 0 || row < 0)
        return;
    m->Route.Trace[row] = std::move(m->Route.Trace[tracedRow_]);
    m->Route.Trace[tracedRow_].clear();
    tracedRow_ = row;
}

void TCanvas2Form::TracedRowInserted(int row) {
    if (tracedRow_ < 0 || row < 0 || tracedRow_ < row)
        return;
    if (tracedRow_ + 1 < kRouteRows) {
        ++tracedRow_;
        return;
    }
    // The last row's content (these positions with it) left the table: the leg is measured by
    // the scale from here on, as a leg with a gap in its positions is.
    tracedRow_ = route::kNoRow;
    legTraceLost_ = true;
}

void TCanvas2Form::EndLegTrace(bool keepPositions) {
    if (!keepPositions && tracedRow_ >= 0)
        main_->Route.Trace[tracedRow_].clear();
    tracedRow_ = route::kNoRow;
    legTraceLost_ = true;
}

bool TCanvas2Form::LegOnEllipsoid() const {
    return main_->Ellipsoid && !legTraceLost_ && tracedRow_ >= 0 &&
           !main_->Route.Trace[tracedRow_].empty();
}

long double TCanvas2Form::LegMetres() {
    if (LegOnEllipsoid())
        return legLength_.metres(main_->Route.Trace[tracedRow_]);
    return MoveLength * main_->Shukushaku + RoadLength;
}

} // namespace zelmar::shell
