// Straight-line measurement: two clicks on the map, the distance from the map page (Google, and
// Yahoo without a distance service), from the distance service for the two positions the Yahoo
// page gives, or from the pixels and the scale (goo, own URL, or when nothing else answered);
// the result on a label at the line's middle with its "消す" button.
#include "mapview/map_browser.h"
#include "measure/distance_service.h"
#include "measure/geodesic_length.h"
#include "measure/help_texts.h"
#include "measure/length_text.h"
#include "measure/line_distance.h"
#include "measure/move_length.h"
#include "measure/road_rules.h"
#include "measure/rounding.h"
#include "overlay/overlay_bitmaps.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/event_watcher.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace zelmar::shell {

namespace {

// Measures a straight line in two calls: the first click stores its point, and its position when
// the ellipsoid is on; the second finds the metres, shows them and draws the line.
// GettingLineLength is true between the clicks and tells the canvas click handler which half to
// run. LineStartPoint and LineEndPoint are in form coordinates, so each drawing step subtracts the
// canvas origin and each page call subtracts Map_Left and Map_Top. The waits for the page are
// followed by a test of IsEnding, which abandons the rest when the program is closing.
constexpr int kPointRadius = 5;
constexpr int kPointStroke = 2;
constexpr unsigned kPageAnswerMs = 500;
constexpr int kLabelMarginX = 20;
constexpr int kLabelMarginY = 5;

// Asked both when the distance is fetched and inside GetLinePointLatLng, so the two agree on
// whether the page keeps the points or hands their positions back.
measure::LineDistanceSource distanceSource(const TZelmar_MainForm* m) {
    const Provider p = m->provider();
    return measure::LineDistanceSourceFor(p == Provider::Google, p == Provider::Yahoo,
                                          m->settings.distanceServiceURL,
                                          m->settings.distanceAppId);
}

QPen memoPen(const TZelmar_MainForm* m, double width) {
    return QPen(QColor::fromRgba(m->ColorPanelMemo->Color()), width, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

// The ellipse is centred on the point: radius 5 with a stroke of 2 makes a ring about 12 pixels
// across. The pen and the empty brush stay set on the painter, so a caller that draws on must set
// its own pen.
void drawPointMark(QPainter& p, QPointF at, const QPen& pen) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, kPointRadius, kPointRadius);
}

} // namespace

void TCanvas2Form::connectLineLength() {
    connect(BtnHide, &QPushButton::clicked, this, &TCanvas2Form::BtnHideClick);
    onMouseEnter(BtnHide, [this] { BtnHideMouseEnter(); });
}

void TCanvas2Form::StartLineLength() {
    TZelmar_MainForm* m = main_;
    const QPoint pointer = QCursor::pos();
    // A click on the shown result's button only closes the result.
    if (!BtnHide->isHidden() &&
        measure::InsideHideButton(
            pointer, QRectF(BtnHide->mapToGlobal(QPoint(0, 0)), QSizeF(BtnHide->size())))) {
        BtnHideClick();
        return;
    }
    m->LockMapForTracing(true, true);
    LineStartPoint = mapFromGlobal(pointer);
    GettingLineLength = true;
    // Its position, for a length on the ellipsoid.
    MapViewChanged();
    // Taken now because the map may move before the second click. The first position then still
    // belongs to the place clicked, which its pixel alone would no longer tell.
    LinePosition = {m->Ellipsoid ? PositionAt(LineStartPoint) : std::nullopt, std::nullopt};
    ImgCanvasClear();
    // Closing the old result clears the canvas, so it has to come before the new mark is drawn.
    if (!BtnHide->isHidden())
        BtnHideClick();
    PanelShukushaku2->hide();
    const QPen pointPen = memoPen(m, kPointStroke);
    {
        QPainter p(&Bitmaps.View);
        // From form to bitmap coordinates: with the canvas at y 30, a click at form y 140 is drawn
        // at y 110.
        drawPointMark(p, LineStartPoint - ImgCanvas->pos(), pointPen);
    }
    // The root bitmap takes over the first mark here; the second mark and the line reach it
    // through DrawOnBoth.
    Bitmaps.SetRootFromView();
    ImgCanvas->update();
    m->ShowHelp(measure::HelpLineEndPoint());
}

void TCanvas2Form::EndLineLength() {
    TZelmar_MainForm* m = main_;
    FormActivate();
    ShowLineLength();
    if (m->IsEnding)
        return;
    m->LockMapForTracing(false, false);
    const Provider p = m->provider();
    m->ShowHelp(
        measure::WithMapOpHelp(measure::HelpClick(), p == Provider::Goo || p == Provider::Other));
    ImgCanvas->setFocus();
}

// Tries the sources in order of preference and leaves d at 0 when one fails, which leads to the
// pixel estimate. A return on IsEnding leaves the label unset and GettingLineLength true.
void TCanvas2Form::ShowLineLength() {
    TZelmar_MainForm* m = main_;
    LineEndPoint = mapFromGlobal(QCursor::pos());
    const QPen pointPen = memoPen(m, kPointStroke);
    {
        QPainter p(&Bitmaps.View);
        drawPointMark(p, LineEndPoint - ImgCanvas->pos(), pointPen);
    }
    ImgCanvas->update();

    long double d = 0; // metres; 0 = the map gave nothing
    MapViewChanged();  // the map may have moved since the first click
    if (m->Ellipsoid)
        LinePosition[1] = PositionAt(LineEndPoint);
    // Both ends are needed. If the setting was off at the first click, the first position is empty
    // and the usual source is used even if the setting is on by now.
    const bool onEllipsoid = m->Ellipsoid && LinePosition[0] && LinePosition[1];
    if (onEllipsoid)
        d = measure::GeodesicMetres(*LinePosition[0], *LinePosition[1]);
    // On the ellipsoid the page and the service are not asked: the positions are known here.
    switch (onEllipsoid ? measure::LineDistanceSource::PixelsOnly : distanceSource(m)) {
    // The page collects Point0 and Point1 itself and puts its result into the "distance" tag, so
    // the tag is read only after the wait that follows the second point.
    case measure::LineDistanceSource::PageDistance:
        GetLinePointLatLng(0);
        m->WaitForPage(kPageAnswerMs);
        if (m->IsEnding)
            return;
        GetLinePointLatLng(1);
        m->WaitForPage(kPageAnswerMs);
        if (m->IsEnding)
            return;
        if (m->WebBrowser1)
            d = measure::PageNumber(m->WebBrowser1->GetTagValue(QStringLiteral("distance"),
                                                                QStringLiteral("value")),
                                    measure::kPageDistanceMetres)
                    .value_or(0);
        break;
    case measure::LineDistanceSource::Service:
        GetLinePointLatLng(0);
        m->WaitForPage(kPageAnswerMs);
        if (m->IsEnding)
            return;
        // Without the first position the second is not asked for and no request is sent.
        if (measure::LinePointLatLng{LinePoint_Lat[0], LinePoint_Lng[0]}.known()) {
            GetLinePointLatLng(1);
            if (m->IsEnding)
                return;
            if (measure::LinePointLatLng{LinePoint_Lat[1], LinePoint_Lng[1]}.known()) {
                const measure::ServiceDistance s = measure::RequestLineDistance(
                    m->settings.distanceServiceURL, m->settings.distanceAppId,
                    {LinePoint_Lat[0], LinePoint_Lng[0]}, {LinePoint_Lat[1], LinePoint_Lng[1]});
                // A failed request is reported and also gives 0 metres, so the user sees the
                // message first and then the pixel estimate.
                if (!s.message.isEmpty())
                    platform::showMessage(m, s.message);
                d = s.metres;
            }
        }
        // Forgotten after use: GetLinePointLatLng can return without writing, and an old position
        // would then pass for a new one.
        LinePoint_Lat = {measure::kUnknownLat, measure::kUnknownLat};
        LinePoint_Lng = {measure::kUnknownLng, measure::kUnknownLng};
        break;
    case measure::LineDistanceSource::PixelsOnly:
        break;
    }
    // Pixels times metres per pixel: 120 pixels at a scale of 2.5 give 300 metres.
    if (d == 0)
        d = measure::GetMoveLength(LineStartPoint, LineEndPoint) * m->Shukushaku;

    LblLength->setText(measure::LineLengthText(d, m->Yard).text());
    // The panel is sized before it is placed, because the place depends on its size.
    sizePanelToText(PanelLength, LblLength, kLabelMarginX, kLabelMarginY);
    PanelLength->move(
        measure::LineLengthPlace(LineStartPoint, LineEndPoint, PanelLength->size(), size())
            .toPoint());

    // The line becomes part of the route picture, so that it follows the map.
    const QPointF from = LineStartPoint - ImgCanvas->pos();
    const QPointF to = LineEndPoint - ImgCanvas->pos();
    const QPen linePen = memoPen(m, measure::LineStrokeWidth(m->TrackBar[0].Value));
    Bitmaps.DrawOnBoth([&](QPainter& p) {
        // The end mark was so far only on the view; drawing it again here puts it on the root as
        // well.
        drawPointMark(p, to, pointPen);
        p.setPen(linePen);
        p.drawLine(from, to);
    });
    ImgCanvas->update();

    PanelLength->show();
    PanelLength->raise();
    // Placed from the panel's position, so the panel must have been moved already.
    BtnHide->move(measure::HideButtonPlace(PanelLength->pos(), BtnHide->size()).toPoint());
    BtnHide->show();
    BtnHide->raise();
    GettingLineLength = false;
}

// Names the point to the page, waits, then sends its pixel. Only for the distance service does it
// go on to read the latitude and longitude into slot i, 0 for the start and 1 for the end.
void TCanvas2Form::GetLinePointLatLng(int i) {
    TZelmar_MainForm* m = main_;
    mapview::MapBrowser* page = m->WebBrowser1;
    if (!page)
        return;
    page->CallJS(QStringLiteral("SetPointName"), {QStringLiteral("Point%1").arg(i)});
    m->WaitForPage(kPageAnswerMs);
    if (m->IsEnding)
        return;
    // The point in pixels of the page's map element.
    const QPointF P = i == 0 ? LineStartPoint : LineEndPoint;
    page->CallJS(QStringLiteral("GetPointLatLng"),
                 {static_cast<qlonglong>(measure::Round(P.x() - Map_Left)),
                  static_cast<qlonglong>(measure::Round(P.y() - Map_Top))});
    // The page keeps the points itself unless their positions go to the distance service.
    if (distanceSource(m) != measure::LineDistanceSource::Service)
        return;
    m->WaitForPage(kPageAnswerMs);
    if (m->IsEnding)
        return;
    const std::optional<long double> lat =
        measure::PageNumber(page->GetTagValue(QStringLiteral("point_lat"), QStringLiteral("value")),
                            measure::kPageLatitude);
    if (lat) {
        LinePoint_Lat[i] = *lat;
    } else {
        platform::showMessage(m, measure::LatitudeFailedMessage());
        // The unknown value makes the caller's known() test fail, so half a position is not sent
        // to the service.
        LinePoint_Lat[i] = measure::kUnknownLat;
    }
    const std::optional<long double> lng =
        measure::PageNumber(page->GetTagValue(QStringLiteral("point_lng"), QStringLiteral("value")),
                            measure::kPageLongitude);
    if (lng) {
        LinePoint_Lng[i] = *lng;
    } else {
        platform::showMessage(m, measure::LongitudeFailedMessage());
        LinePoint_Lng[i] = measure::kUnknownLng;
    }
}

void TCanvas2Form::BtnHideClick() {
    PanelLength->hide();
    BtnHide->hide();
    ImgCanvasClear();
}

void TCanvas2Form::BtnHideMouseEnter() {
    FormActivate();
}

} // namespace zelmar::shell
