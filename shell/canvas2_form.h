#pragma once
// The overlay over the browser panel: a child of the main window kept exactly over the map,
// holding the drawing surface ImgCanvas, the mode banners, the measurement labels, the memo
// selections, the busy sign, and the 100 ms timer that keeps it all in step with the page.
//
// In map operation mode ImgCanvas is hidden and the overlay lets every mouse event through to
// the page; when ImgCanvas is shown, the overlay takes the mouse.
#include "measure/geodesic_length.h"
#include "measure/help_texts.h"
#include "measure/trace_history.h"
#include "measure/web_mercator.h"
#include "overlay/forms/selection_frame.h"
#include "overlay/memo_stroke.h"
#include "overlay/overlay_bitmaps.h"
#include "overlay/trace_snapshots.h"
#include "shell/hook_binding.h"
#include "shell/image_control.h"

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace zelmar::shell {

class TZelmar_MainForm;

class TCanvas2Form : public QWidget {
    Q_OBJECT
public:
    explicit TCanvas2Form(TZelmar_MainForm* mainForm);
    ~TCanvas2Form() override;

    HookBinding hooks;

    // ---- elements ----
    QTimer* Timer1 = nullptr;
    TImageControl* ImgCanvas = nullptr;
    QFrame* PanelBlind = nullptr;
    QLabel* LblBlind = nullptr;
    QFrame* PanelBlind2 = nullptr;
    QFrame* PanelBlind3 = nullptr;
    QPushButton* BtnHide = nullptr;
    TImageControl* ImgCapture = nullptr;
    QFrame* PanelShukushaku2 = nullptr;
    QLabel* LblShukushaku = nullptr;
    QFrame* PanelLength = nullptr;
    QLabel* LblLength = nullptr;
    TImageControl* ImgCenterMark = nullptr;
    TSelectionFrame* SelectionMemo = nullptr;
    TSelectionRect* RectangleMemo = nullptr;
    TImageControl* ImgMemoTategaki = nullptr;
    TSelectionFrame* SelectionMemoShape = nullptr;
    TSelectionRect* RectMemoShape = nullptr; // its Bitmap is the shape bitmap
    QFrame* RectAtEditMemoText = nullptr;
    QLineEdit* EditMemoText = nullptr;
    TSelectionFrame* SelectionForCopy = nullptr;
    TSelectionRect* RectForCopy = nullptr;
    QListWidget* ListBoxMenu = nullptr;
    QLabel* LblShorichu = nullptr;

    // The drawings: the view ImgCanvas paints, the route bitmap RootBTM with the view's place
    // in it (GentenPos), and the pending drag (MapScrooled and its lengths) and zoom (MapZoomed)
    // requests. The form owns them; everything that draws works on them here.
    overlay::OverlayBitmaps Bitmaps;

    // ---- fields ----
    int Map_Left = -1, Map_Top = -1, Map_Width = -1, Map_Height = -1, OldMap_Top = -1;
    bool IsMainFormMinimized = false;
    bool MapRightClicking = false;
    bool IsMouseDowned = false;
    bool IsGettingColor = false;
    bool IsLBtnDowned = false;
    QPointF MouseDownPoint{0, 0};
    bool MapDragging = false;
    QPointF MapDraggingStartPos{0, 0};
    bool GettingRoadLength = false;
    bool GettingLineLength = false;
    bool GettingShukushaku = false;
    QPointF LineStartPoint{0, 0};
    bool Pause = false;
    bool VertualMouseUp = false;
    bool VartualClick = false;
    bool TrackBarChangedByWheel = false;
    long long EditURLFocusTime = 0;
    // Road measurement and the overlay's mouse (measure/forms/canvas2_form_road_length.cpp,
    // canvas2_form_mouse_input.cpp).
    int PauseCount = 0;
    long double MoveLength = 0;   // pixels since the last commit
    long double RoadLength = 0;   // committed metres of the current measurement
    QPointF OldMousePoint{0, 0};  // last press; last point of the polyline or stroke
    QPoint CursorPos{0, 0};       // screen point where the direction was last judged
    int IdoHoko = 0;              // direction of travel the pointer shape shows
    int ImgCapturePos = 2;        // corner of the pointer where the pause snapshot sits
    QPointF PathStartPoint{0, 0}; // right-button drag in memo mode: start and release
    QPointF PathEndPoint{0, 0};
    // Manual scale: the two clicked ends of the map's scale bar (screen pixels).
    QPointF ShukushakuStartPoint{0, 0};
    QPointF ShukushakuEndPoint{0, 0};
    // Straight line: the second clicked point (overlay pixels) and both points' positions from
    // the map page (latitude 100 / longitude 370 while unknown).
    QPointF LineEndPoint{0, 0};
    std::array<long double, 2> LinePoint_Lat{100, 100};
    std::array<long double, 2> LinePoint_Lng{370, 370};
    // The straight line's two positions on our own pages, from the view the page told.
    std::array<std::optional<route::GeoPoint>, 2> LinePosition{};

    // ---- operations ----
    void FormShow();
    void FormActivate();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);
    void Timer1Timer();
    // Size and place over the browser panel.
    void placeOverBrowser();
    // Only the place (the timer's following of window moves).
    void moveOverBrowser();
    // The overlay's top-left corner on the screen.
    QPoint screenPos() const;
    // ImgCanvas's screen rectangle.
    QRect canvasScreenRect() const;
    // Overlay to the top of the stacking order.
    void bringToTop();

    // The URL box and zoom slider in step with the goo site (mapview/forms/canvas2_form_goo.cpp).
    void ShowGooURLAndZoom();
    // The wheel turned over ImgCanvas (measuring and memo modes): zoom by one step
    // (measure/forms/canvas2_form_wheel_zoom.cpp).
    void ImgCanvasMouseWheel(int WheelDelta);
    // ---- the overlay picture's mouse (measure/forms/canvas2_form_mouse_input.cpp) ----
    void ImgCanvasMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos);
    void ImgCanvasMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF pos);
    void ImgCanvasMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos);
    void ImgCanvasClick();
    void ImgCanvasMouseEnter();
    void ImgCanvasMouseLeave();

    // ---- the drawings' bitmaps (overlay/forms/canvas2_form_bitmaps.cpp) ----
    // The route redraw after a map drag or zoom.
    void PaintRoot();
    void ImgCanvasClear();
    // One traced road segment on the view and on RootBTM, and the view repainted there.
    void DrawRoadSegment(QPointF from, QPointF to);

    // A loaded memo drawing becomes the view and the route bitmap, centred on the drawing
    // area (overlay/forms/canvas2_form_memo_state.cpp); false for an empty picture.
    bool LoadMemoPicture(const QImage& B);

    // ---- road length (measure/forms/canvas2_form_road_length.cpp) ----
    void StartRoadLength();
    void RoadTrackingStep(QPointF P);
    // x, y: the pointer in overlay coordinates.
    void ShowRoadLength(QPointF xy);
    void PauseRoadLength();
    void ResumeRoadLength();
    void EndRoadLength();
    // kind: 0 start, 1 via, 2 end.
    void SetRouteMarker(int kind);
    void SetDirectionCursor();
    // DrawSegment's measuring part: a road segment of at least 3 pixels is drawn and counted.
    void DrawRoadLengthSegment(QPointF P);
    // The screen around `centre` (screen pixels) as the pause snapshot, marked, shown.
    void ShowPauseSnapshot(QPoint centre);

    // ---- taking back a traced road (measure/forms/canvas2_form_trace_undo.cpp) ----
    // What was traced since each click of the open road measurement, and the drawings as they
    // were at those clicks.
    measure::TraceHistory TraceHist;
    overlay::TraceSnapshots TraceSnaps;
    // A road measurement is running or paused.
    bool RoadTraceOpen() const;
    // [Backspace] or [Ctrl]+[Z].
    static bool IsTraceUndoKey(int key, Qt::KeyboardModifiers shift);
    // The clicks of a road measurement as the history keeps them (after the click's handling).
    void TraceCheckpointAtStart();
    void TraceCheckpointAtResume();
    void TraceCheckpointAtPause();
    void TraceCheckpointAtEnd();
    // A counted segment's end point.
    void TracePointAdded(QPointF P);
    // Takes back what was traced since the last click (nothing when nothing was traced).
    void UndoRoadTrace();

    // ---- positions on our own map pages (measure/forms/canvas2_form_positions.cpp) ----
    // The page's view may have moved (a drag, a zoom, the map element moved or resized, or a
    // measuring click that may follow any of them): it is asked again when next needed.
    void MapViewChanged();
    // The position under a point of the overlay (overlay pixels); nothing when the page shown is
    // not one of ours or has not told its view.
    std::optional<route::GeoPoint> PositionAt(QPointF overlayPoint);
    // The traced leg's positions: begun at a start click (the row's old trace goes) with the
    // press point, one position added per traced point (ImgCanvas pixels). A point whose position
    // is not known (another page) ends the leg's positions: the leg keeps an empty trace and is
    // measured by the scale.
    void BeginLegTrace(QPointF P);
    void AddTracePoint(QPointF P);
    // The row of the leg being traced takes its positions along when the target row changed in
    // a pause.
    void FollowTracedRow();
    // A row was inserted at `row` (the rows from there down moved one further, the last one's
    // content dropped): the traced leg's positions moved with their row.
    void TracedRowInserted(int row);
    // The leg is over: its row keeps its positions when its length was written, and loses them
    // when the measurement was dropped (the row keeps 0).
    void EndLegTrace(bool keepPositions);
    // Metres of the leg so far: on the ellipsoid when that setting is on and every point of the
    // leg has its position, else the scale's pixels and committed metres.
    long double LegMetres();
    // Whether the leg's length comes from its positions.
    bool LegOnEllipsoid() const;

    // ---- manual scale from the scale bar (measure/forms/canvas2_form_manual_scale.cpp) ----
    void GetShukushakuStartPoint();
    void GetShukushakuEndPoint();

    // ---- straight line (measure/forms/canvas2_form_line_length.cpp) ----
    void StartLineLength();
    void EndLineLength();
    void ShowLineLength();
    // i: 0 the start point, 1 the end point.
    void GetLinePointLatLng(int i);
    void BtnHideClick();
    void BtnHideMouseEnter();

    // ---- memo operations the mouse dispatch calls (overlay/forms/canvas2_form_memo.cpp) ----
    void DrawSegment(QPointF P);
    void SizeSelectionToDrag(QFrame* frame, QPointF P);
    void DrawRectMemoShape(QPointF P);
    void FillArea(QImage& bitmap, QPointF P);
    void DrawTextOrShape(QFrame* selection);
    void StartTextEntry(QPointF P);
    // The pending shape: the drag cursor while it is dragged (its wheel turns it by itself).
    void SelectionMemoShapeMouseDown(Qt::MouseButton button, overlay::Corner grip);
    void SelectionMemoShapeMouseUp();
    // A pending shape drawn again after a memo setting changed.
    void RerenderPendingShape();

    // ---- the copy selection and its menu (overlay/forms/canvas2_form_copy_selection.cpp) ----
    void SelectionForCopyMouseDown(Qt::MouseButton button, QPointF pos);
    void SelectionForCopyMouseUp();
    void MenuCopyClick();
    void MenuClearClick();
    void MenuFreeSelectionClick();

    // ---- text memos (overlay/forms/canvas2_form_text_memo.cpp) ----
    QRgb EditMemoTextColor = 0xFF4169E1; // royal blue until the memo colour is first given
    bool PendingTategaki = false;        // the pending text memo is written vertically
    QString MemoText;                    // the pending text memo's text
    // [Enter] in the entry box turns its text into a pending memo; true when the key was taken.
    bool EditMemoTextKeyDown(int key);
    // A key the entry box keeps to itself (every key typed there): the overlay's own key
    // handling must not see it, or [Enter] would commit a pending shape and move the box to the
    // pointer first, and [Delete] would drop the pending memo.
    bool EditMemoTextTakesKey(const QObject* receiver, int key) const;
    // The vertical strip of Str in the entry box's font and colour, as Img's picture and size.
    void TategakiDraw(TImageControl* Img, const QString& Str);
    // The font of text memos, held by the entry box.
    QFont MemoFont() const;
    void SetMemoFont(const QFont& font);
    void SetEditMemoHeight(double h);
    QSizeF SelectionMemoSize() const;
    void SetSelectionMemoSize(QSizeF size);
    bool TextMemoPending() const;
    // The pending memo written vertically again from the entry box's text (frame strip + 10),
    // or horizontally in a frame around a text of textSize.
    void ShowVerticalTextMemo();
    void ShowHorizontalTextMemo(QSizeF textSize);
    // The memo colour or the background option changed (the entry box and a pending memo).
    void TextMemoColorChange();
    void TextBackColorChange();
    // The picture DrawTextOrShape pastes for the pending text memo.
    QImage TextMemoPicture() const;
    void SelectionMemoMouseDown(Qt::MouseButton button);
    void SelectionMemoMouseUp();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void FormCreate();
    void FormDestroy();
    void buildElements();
    // ImgCanvas's mouse signals to the handlers.
    void connectCanvasMouse();
    // The memo frames' and the copy menu's signals to their handlers.
    void connectMemoFrames();
    void connectCopyMenu();
    // The copy selection and its menu hidden, the menu's selection cleared.
    void endCopySelection();
    // The "消す" button's click and pointer entry.
    void connectLineLength();
    void updateMouseThrough();
    void followMainWindow();
    void trackMapElement();
    void delayedGooClick();
    void mouseOverMap();
    void pickColor();
    // The entry box's keys and the pending memo's frame to their handlers.
    void connectTextMemo();
    bool TextBackColorOn() const;
    bool TategakiOn() const;
    QRgb memoColor() const;
    // The entry box's text colour, and its fill as the options stand.
    void SetEditMemoTextColor(QRgb color);
    void ShowEditBackColor();
    // The pending memo's frame picture (and background box) from what it shows now.
    void ShowTextMemoPicture();
    // One pending drag or zoom applied, with the straight-line result moved along.
    void paintRootStep();
    // What came before can no longer be taken back (the copies could not follow the bitmaps).
    void freezeTrace();
    TZelmar_MainForm* main_;
    bool paintingRoot_ = false;
    bool paintRootAgain_ = false;
    // What the pen stroke under way has covered (a translucent pen tints each pixel once).
    overlay::StrokeCover penStroke_;
    // The page's view as last told; asked again after MapViewChanged.
    std::optional<measure::MercatorView> mapView_;
    bool mapViewStale_ = true;
    // The traced leg: its row, whether every point so far has its position, and its running
    // length on the ellipsoid.
    int tracedRow_ = -1; // none
    bool legTraceLost_ = true;
    measure::TraceLength legLength_;
    // Positions in the traced leg's trace (0 when it keeps none).
    std::size_t tracedLegSize() const;
    // The titles of the via marks set in this measurement, by pause (for taking them back).
    QStringList viaMarks_;
};

// The memo helps of the help line (measure/help_texts.h holds every help text).
inline const QString kTextMemoHelpText = measure::HelpTextMemo();
inline const QString kMemoHelpText = measure::HelpMemo();

} // namespace zelmar::shell
