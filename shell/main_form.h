#pragma once
// The main window: the map tab (browser, providers, operation mode, scale, zoom, memo settings),
// the route table tab and the general settings tab, with the menu. Its handlers are split by
// subject over main_form_*.cpp; the arithmetic they need lives in window-free files.
#include "mapview/trip_place.h"
#include "overlay/memo_shape.h"
#include "overlay/memo_state.h"
#include "platform/app_settings.h"
#include "route/route_table.h"
#include "shell/config_ini.h"
#include "shell/startup_paths.h"
#include "shell/track_bar.h"
#include "shell/window_placement.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QTime>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTabWidget;

namespace zelmar::mapview {
class MapBrowser;
}

namespace zelmar::shell {

class TCanvas2Form;
class TVersionForm;
class TSetFontForm;
class TNumberBox;
class TColorPanel;
class TLineSample;

inline constexpr int kRouteRows = 20;

class TZelmar_MainForm : public QMainWindow {
    Q_OBJECT
public:
    // Makes the embedded browser inside its panel; the program's own makes the Qt WebEngine
    // one, widget tests pass a scripted fake.
    using BrowserFactory = std::function<mapview::MapBrowser*(QWidget* parent)>;
    static BrowserFactory defaultBrowserFactory();

    explicit TZelmar_MainForm(QWidget* parent = nullptr);
    TZelmar_MainForm(BrowserFactory browserFactory, QWidget* parent = nullptr);
    ~TZelmar_MainForm() override;

    // The other windows (created after this one; they register themselves).
    TCanvas2Form* Canvas2Form = nullptr;
    TVersionForm* VersionForm = nullptr;
    TSetFontForm* SetFontForm = nullptr;

    // ---- start-up ----
    StartupPaths paths;
    QString Folda, DataFolda, ConfigIni, OldGoogleMapURL, OldYahooMapURL;
    platform::AppSettings settings; // MapPageBaseURL, GooBaseURL, ...
    bool IsStart = true;
    bool IsEnding = false;
    bool VistaOrLater = false; // no elevation prompt exists here
    bool Yard = false;
    bool IsChangeCursor = true;
    // Legs traced on our own pages are measured on the ellipsoid (CheckBoxEllipsoid).
    bool Ellipsoid = false;
    // The route table's values (route/route_table.h); the names below are its fields as the
    // window knows them.
    route::RouteTable Route;
    std::array<int, 4>& Speed = Route.Speed;
    int OkiniiriCount = 0;
    std::vector<FOkiniiri> Okiniiri;
    std::vector<QAction*> MenuOkiniiriItem;
    int& FocusedEditLengthNo = Route.FocusedEditLengthNo;
    int& OldFocusedEditLengthNo = Route.OldFocusedEditLengthNo;
    bool& Hozon = Route.Hozon;
    int& SelectedNo = Route.SelectedNo;
    bool& StartTimeOK = Route.StartTimeOK;
    route::ClockSeconds& StartTime = Route.StartTime;
    int& KyukeiNo = Route.KyukeiNo;
    bool& Yomikomi = Route.Yomikomi;

    // ---- lifecycle, layout ----
    QPoint MainFormPos;
    int MainFormWidth = 0;
    int MainFormHeight = 0;
    bool IsPanelSettingVisibleChanged = false;
    bool ChangedByOkiniiri = false;
    bool MainFormSizeChangedByMenuLoadMemo = false;
    QString OldLat, OldLng, OldZoom, OldMapType, OldGooURL;
    int OldMapNo = 0;
    bool NumberBoxChangedByTrackBar = false;
    bool MapLoading = false;
    bool IsCapturing = false;
    bool MapSaveOrPrinting = false;
    bool MapPrinting = false;
    bool RoadLengthPrinting = false;
    bool TrackBarZoomFocused = false;
    bool ShukushakuNoChange = false;
    bool ChangedByBtnATrip = false;
    // Rounded latitude of the last random place abroad and at home.
    int OldLatR = 0;
    int OldJpLatR = 0;
    // The trips' random numbers, seeded from the clock (a test may seed them).
    mapview::TripRandom TripRandomSource = mapview::TripRandom::fromClock();
    bool NotShowAddressChanged = false;
    bool ShukushakuChangedByTrackbar = false;
    long double Shukushaku = 0;
    int CurrentGooZoom = -5;
    QString CurrentGooLat, CurrentGooLng;
    QTime GooOldVersionNavigateTime; // null = not set
    QString OldGooURLText;           // the goo page-source line last parsed
    QString CenterAddress;           // the last centre address put together with its reading
    long double OldShukushaku = 0;
    int AddressSearchCount = 0;
    QPoint MouseDownPos; // pointer on the screen during a slider knob drag
    std::array<long double, kRouteRows>& KakuteiRoadLength = Route.KakuteiRoadLength;
    std::array<long double, kRouteRows>& Hours = Route.Hours;
    std::array<route::ClockSeconds, kRouteRows>& ArriveTime = Route.ArriveTime;

    // ---- the six sliders ----
    std::array<TTrackBarItem, 6> TrackBar{};

    // ---- menu ----
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MenuFile = nullptr;
    QMenu* MenuLoad = nullptr;
    QAction* MenuLoadRoadLength = nullptr;
    QAction* MenuLoadMemo = nullptr;
    QAction* MenuLoadRouteImport = nullptr;
    QMenu* MenuSave = nullptr;
    QAction* MenuSaveRoadLength = nullptr;
    QAction* MenuSaveMemo = nullptr;
    QAction* MenuSaveMap = nullptr;
    QAction* MenuSaveRouteExport = nullptr;
    QMenu* MenuPrint = nullptr;
    QAction* MenuPrintRoadLength = nullptr;
    QAction* MenuPrintMap = nullptr;
    QMenu* MenuOkiniiri = nullptr;
    QAction* MenuAddOkiniiri = nullptr;
    QAction* MenuOkiniiriDeleteItemOrChangeName = nullptr;
    QAction* MenuOkiniiriSeparator = nullptr;
    QMenu* MenuHelpRoot = nullptr;
    QAction* MenuHelp = nullptr;
    QAction* MenuVersion = nullptr;

    // ---- tabs ----
    QTabWidget* TabControl1 = nullptr;
    QWidget* TabItemMain = nullptr;
    QWidget* TabItemResult = nullptr;
    QWidget* TabItemConfig = nullptr;

    // ---- map tab: left column ----
    QGroupBox* GroupBoxMap = nullptr;
    QRadioButton* RadioButtonGoogle = nullptr;
    QRadioButton* RadioButtonYahoo = nullptr;
    QRadioButton* RadioButtonGoo = nullptr;
    QRadioButton* RadioButtonOther = nullptr;
    QGroupBox* GroupBoxSosa = nullptr;
    QRadioButton* RadioButtonMap = nullptr;
    QRadioButton* RadioButtonSokutei = nullptr;
    QRadioButton* RadioButtonMemo = nullptr;
    QGroupBox* GroupBoxSokuteiMode = nullptr;
    QRadioButton* RadioButtonRoad = nullptr;
    QRadioButton* RadioButtonLine = nullptr;
    QFrame* PanelShukushaku = nullptr;
    TNumberBox* NumberBoxShukushaku_M = nullptr;
    QRadioButton* RadioButtonKM = nullptr;
    QRadioButton* RadioButtonM = nullptr;
    TNumberBox* NumberBoxShukushaku_P = nullptr;
    QFrame* PanelZoom = nullptr;
    QLabel* ImgTrackBarZoom = nullptr;
    QPushButton* BtnTrackBarZoom = nullptr;
    QPushButton* BtnTripJP = nullptr;
    QPushButton* BtnTrip = nullptr;
    QGroupBox* GroupBoxMemoColor = nullptr;
    TColorPanel* ColorPanelMemo = nullptr;
    QFrame* RectSampleColor = nullptr;
    TLineSample* LineSample = nullptr;
    QSlider* TrackBarLineWidth = nullptr;
    QGroupBox* GroupBoxPath = nullptr;
    QRadioButton* RadioButtonMemoFree = nullptr;
    QRadioButton* RadioButtonMemoLine = nullptr;
    QRadioButton* RadioButtonSingleArrow = nullptr;
    QRadioButton* RadioButtonBothArrow = nullptr;
    QRadioButton* RadioButtonMemoEllipse = nullptr;
    QRadioButton* RadioButtonMemoRectangle = nullptr;
    QGroupBox* GroupBoxLineStyle = nullptr;
    QRadioButton* RadioButtonSolidLine = nullptr;
    QRadioButton* RadioButtonDashLine = nullptr;
    QRadioButton* RadioButtonDotLine = nullptr;
    QCheckBox* CheckBoxKeshigomu = nullptr;
    QCheckBox* CheckBoxFill = nullptr;
    QCheckBox* CheckBoxMarker = nullptr;
    QCheckBox* CheckBoxRenzokuLine = nullptr;
    QCheckBox* CheckBoxGetColor = nullptr;
    QCheckBox* CheckBoxMemoText = nullptr;
    QCheckBox* CheckBoxRenzokuText = nullptr;
    QCheckBox* CheckBoxTextBackColor = nullptr;
    QPushButton* BtnSetFont = nullptr;

    // ---- map tab: right side ----
    QFrame* PanelURL = nullptr;
    QLineEdit* EditURL = nullptr;
    QPushButton* BtnNavigate = nullptr;
    QLabel* LblCenterAddress = nullptr;
    QFrame* PanelSetting = nullptr;
    QLineEdit* MemoAddress = nullptr;
    QPushButton* BtnMoveAddress = nullptr;
    QLineEdit* MemoMarkerTitle = nullptr;
    QPushButton* BtnSetMarker = nullptr;
    QPushButton* BtnDelMarker = nullptr;
    QPushButton* BtnHidePanelSetting = nullptr;
    QFrame* PanelWebBrowser = nullptr;
    mapview::MapBrowser* WebBrowser1 = nullptr;
    QFrame* PanelHelp = nullptr;
    QLabel* LblHelp = nullptr;

    // ---- route table tab ----
    QPushButton* BtnInsurt = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* BtnAllClear = nullptr;
    TNumberBox* NumberBoxStartHour = nullptr;
    TNumberBox* NumberBoxStartMinit = nullptr;
    QPushButton* BtnArriveTimeChange = nullptr;
    std::array<QLabel*, kRouteRows> LblNo{};
    std::array<QLineEdit*, kRouteRows> MemoPoint{};
    std::array<QComboBox*, kRouteRows> ComboBoxShudan{};
    std::array<TNumberBox*, kRouteRows> NumberBoxLength{};
    std::array<QLabel*, kRouteRows> LblLengthTani{};
    std::array<QLineEdit*, kRouteRows> EditHour{};
    std::array<QLineEdit*, kRouteRows> EditArriveTime{};
    QLabel* LblTotal = nullptr;
    TNumberBox* NumberBoxTotalLength = nullptr;
    QLabel* LblTotalLengthTani = nullptr;
    QLineEdit* EditTotalHour = nullptr;
    QLabel* LblRouteHint = nullptr;
    QFrame* PanelSpeed = nullptr;
    TNumberBox* NumberBoxRoadSpeed = nullptr;
    TNumberBox* NumberBoxHighwaySpeed = nullptr;
    TNumberBox* NumberBoxWalkSpeed = nullptr;
    TNumberBox* NumberBoxBycSpeed = nullptr;
    // The four speed boxes in the order of slider entries 1-4 (modes 0-3).
    std::array<TNumberBox*, 4> speedBoxes() const {
        return {NumberBoxRoadSpeed, NumberBoxHighwaySpeed, NumberBoxWalkSpeed, NumberBoxBycSpeed};
    }
    QFrame* PanelKyukei = nullptr;
    TNumberBox* NumberBoxKyukeiHour = nullptr;
    TNumberBox* NumberBoxKyukeiMinit = nullptr;
    QPushButton* BtnKyukeiOK = nullptr;

    // ---- general settings tab ----
    QScrollArea* ScrollBoxConfig = nullptr;
    QCheckBox* CheckBoxChangeCursor = nullptr;
    QCheckBox* CheckBoxShowRoadLine = nullptr;
    QCheckBox* CheckBoxYard = nullptr;
    QCheckBox* CheckBoxNotShowAddress = nullptr;
    QCheckBox* CheckBoxShowAllPlaceOnTrip = nullptr;
    QCheckBox* CheckBoxEllipsoid = nullptr;
    QFrame* PanelSetPrinter = nullptr;
    QComboBox* ComboBoxPrinter = nullptr;
    QPushButton* BtnSetPrinter = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnCancel = nullptr;
    QGroupBox* GroupBoxOkiniiri = nullptr;
    QComboBox* ComboBoxOkiniiri = nullptr;
    QPushButton* BtnOkiniiriDeleteItem = nullptr;
    QLineEdit* EditOkiniiriItemName = nullptr;
    QPushButton* BtnOkiniiriChangeName = nullptr;
    QGroupBox* GroupBoxCompression = nullptr;
    QLabel* LblCompression = nullptr;
    QSlider* TrackBarCompression = nullptr;

    // ---- operations ----
    void Wait(unsigned T);
    Provider provider() const;
    bool mapOperationMode() const;
    bool mapTabActive() const;
    bool urlIsGooLatlon() const;
    // The browser panel's top-left corner on the screen.
    QPoint browserPanelScreenPos() const;
    // Overlay to the top, main window right below it (unless the font dialog is up).
    void restoreWindowOrder();

    void FormShow();
    void FormResize();
    void FitOverlayToBrowser();
    void ShowModeBlind(const QString& Caption);
    void FormActivate();
    void FormKeyDown(int key);
    void TabControl1Change();
    void BtnHidePanelSettingClick();
    void PanelSettingMouseEnter();
    void PanelSetPrinterMouseEnter();
    void ImgTrackBarZoomMouseEnter();
    void ImgTrackBarZoomMouseLeave();
    void FormCloseQuery(bool& CanClose);
    // While a road is traced the map operations and the mode choice are locked.
    void LockMapForTracing(bool mapLocked, bool modeLocked);
    void ShowHelp(const QString& text);
    // Writes every setting of the closing step in one write; false (error says why, for the
    // user) when the file could not be written.
    bool writeClosingSettings(QString& error);

    // The hook mouse message (wParam = mouse message identifier).
    void HandleHookMouse(unsigned wParam);

    // General settings, menu, help.
    void CheckBoxYardChange();
    void CheckBoxChangeCursorChange();
    void TrackBarCompressionChange();
    void CheckBoxNotShowAddressChange();
    void CheckBoxShowAllPlaceOnTripChange();
    void CheckBoxEllipsoidChange();
    void MenuHelpClick();
    void MenuVersionClick();

    // ---- distance measuring mode (measure/forms/main_form_measuring_mode.cpp) ----
    void RadioButtonSokuteiChange();
    // Sender: the favourites menu item when a favourite is being opened, else null.
    void RadioButtonMapChange(QObject* Sender = nullptr);
    void RadioButtonRoadChange();
    // Measuring or memo mode entered: route bitmap, page told, scale taken from the page.
    void StartGettingLength();

    // ---- memo mode and the memo settings (overlay/forms/main_form_memo_settings.cpp) ----
    void RadioButtonMemoChange();
    // The memo-only controls enabled exactly in memo mode (all three mode handlers run it).
    void EnableMemoControls();
    void ColorPanelMemoChange();
    void TrackBarLineWidthChange();
    void RadioButtonSolidLineChange();
    void RadioButtonDashLineChange();
    void RadioButtonDotLineChange();
    void RadioButtonMemoLineChange();
    void RadioButtonSingleArrowChange();
    void RadioButtonBothArrowChange();
    void RadioButtonMemoEllipseChange();
    void RadioButtonMemoRectangleChange();
    void RadioButtonMemoFreeChange();
    void CheckBoxMarkerChange();
    // The pen and the tool as the memo settings stand.
    overlay::MemoPen memoPen() const;
    overlay::MemoTool memoTool() const;
    // ---- text memo settings (overlay/forms/main_form_text_memo.cpp) ----
    void CheckBoxMemoTextChange();
    void CheckBoxRenzokuTextChange();
    void CheckBoxTextBackColorChange();
    // The text part of ColorPanelMemoChange: the entry box and a pending text memo recoloured.
    void ColorPanelMemoTextChange();
    void BtnSetFontClick();

    // ---- route table (route/forms/main_form_route_rows.cpp) ----
    long long RoundOff(long double X) const;
    void GetHours(int N);
    void GetTotal();
    // Totals computed by the table shown under it.
    void ShowTotals(const route::RouteTotals& t);
    void ChangeArriveTime();
    void JikanHyoji(long double HH, QLineEdit* Ed);
    void ApplySpeed(int Entry);
    void NumberBoxLengthClick(int n);
    void NumberBoxLengthChange(int n);
    void ComboBoxShudanChange(int n);
    void ComboBoxShudanEnter(int n);
    void MemoPointClick(int n);
    void MemoPointEnter(int n);
    void NumberBoxSpeedChange(int Entry);
    void NumberBoxRoadSpeedClick();
    // A speed slider (entry 1-4) was released or clicked: its value into the speed box, then
    // ApplySpeed; the rest slider (entry 5) fills the rest boxes.
    void SpeedTrackBarChanged(int Entry);
    // Distance boxes: red for the measurement target row, white for the others.
    void ColorDistanceBoxes();
    // The row controls as the table's values: names, modes, boxes and unit labels read back
    // into Route.
    void syncRouteFromRows();
    // Route's rows shown in the row controls (the mode boxes without their change handler).
    void ShowRouteRows();
    // ---- what the overlay asks of the table while a road is traced ----
    // The row whose leg is being measured, or route::kNoRow.
    int MeasuredLeg() const;
    // A leg's row set to 0 as its measurement starts, with its time and every arrival.
    void ResetLegLength(int n);
    // A leg's measured length (metres) shown in its row, with its time and every arrival.
    void ShowLegLength(int n, long double metres);
    // After leg n: the next leg that can take a road length becomes the target, or the message
    // that every row is filled.
    void SelectNextLeg(int n);
    // The system cursor file for the travel direction with leg n's transport mode ("" if none).
    QString DirectionCursorPath(int idoHoko, int n) const;

    // ---- route table editing (route/forms/main_form_route_editing.cpp) ----
    void BtnInsurtClick();
    void BtnClearClick();
    void BtnAllClearClick();
    // Either rest box changed.
    void NumberBoxKyukeiHourChange();
    void BtnKyukeiOKClick();
    // Either start time box changed.
    void NumberBoxStartHourChange();
    void NumberBoxStartHourClick();
    void NumberBoxStartMinitClick();
    void BtnArriveTimeChangeClick();

    // ---- road-length file (route/forms/main_form_road_length_file.cpp) ----
    // Returns whether the table was saved (false: cancelled or the file could not be written).
    bool MenuSaveRoadLengthClick();
    // The file's lines from the table; the start time boxes show their padded texts afterwards.
    // Dest 0 writes them to FileName and counts the table as saved, 1 prints them; false (after
    // telling the user) when the file could not be written or the print failed.
    bool OutputRoadLength(int Dest, const QString& FileName = QString());
    // The lines OutputRoadLength writes or prints.
    QStringList RoadLengthLines();
    void MenuLoadRoadLengthClick();

    // ---- route export (route/forms/main_form_route_export.cpp) ----
    // The legs whose positions are known as GPX, KML or GeoJSON, by the chosen file type or the
    // name's extension. Returns whether a file was written (false: nothing to write, cancelled,
    // or the write failed, each told to the user but the cancel).
    bool MenuSaveRouteExportClick();

    // ---- opening a track (route/forms/main_form_route_import.cpp) ----
    // "ファイル" → "読み込み" → "ルート(GPX/KML/GeoJSON)": unsaved rows asked about, then the
    // dialog.
    void MenuLoadRouteImportClick();
    // The file's lines into the table from the first row and onto our map pages; a file that
    // cannot be read is told and leaves the table as it was. Returns whether the rows were filled.
    bool OpenRouteFile(const QString& path);
    // A file named on the command line or handed over by a later start: the window comes to the
    // front and, once start-up and any page load are over, the file opens as from the menu.
    void OpenRouteFileWhenReady(const QString& path);
    // The page's line of row n (0-based) removed; every row's when n is -1.
    void ClearRouteLine(int n);

    // ---- waiting for the map page (mapview/forms/main_form_page_waits.cpp) ----
    // Each wait keeps its fixed time as the bound. On our map pages it ends as soon as the page
    // has answered (the setting FixedPageWaits keeps the full times); on other pages it is
    // the fixed time, as the page cannot say when it is done.
    // Whether the Google or Yahoo page is shown and its waits end on the page's answer.
    bool pageAnswersWaits() const;
    // The page has finished the last navigation's load and takes calls.
    bool pageReady();
    // The map stands still after the last call or move, and has been drawn so.
    bool pageSettled();
    // Wait(T) after a call or move of the map: on our pages until the map has settled.
    void WaitForPage(unsigned T);
    // The wait after navigating to provider p's map: on our pages until the page is ready, on
    // an own URL until its load has finished; goo keeps its time (its page is read after it).
    void WaitForNavigation(unsigned T, Provider p);
    // A poll of `reads` reads `pauseMs` apart until `read` returns true (a pause after each
    // read that did not): on our pages a read every frame or so within the same total time,
    // ended early also when `settledAnswer` is set and the map has settled (no later read can
    // differ). False when it never held or the program is closing.
    bool PollPage(int reads, unsigned pauseMs, const std::function<bool()>& read,
                  bool settledAnswer = false);

    // ---- providers and navigation (mapview/forms/main_form_navigate.cpp) ----
    void RadioButtonGoogleClick();
    void RadioButtonYahooClick();
    void RadioButtonGooClick();
    void RadioButtonGoogleChange();
    void RadioButtonYahooChange();
    void RadioButtonGooChange();
    void RadioButtonOtherChange();
    void BtnNavigateClick(QObject* Sender = nullptr);
    void EditURLEnter();
    void EditURLKeyDown(int& Key);
    void HideGooNaviPanelAndPopup();
    // The address a provider's map page is loaded from.
    QString mapPageAddress(const QString& urlBoxText) const;
    // ---- a click on the page under the overlay (mapview/forms/main_form_point_click.cpp) ----
    void PointClick(QPoint screenPoint);
    // ---- goo addresses (mapview/forms/main_form_goo.cpp) ----
    QString GetGooLatLngText(bool IsLat, const QString& Degrees) const;
    void SetCurrentGooLatLng(bool IsLat, const QString& GooText);
    QString GetGooNow_URL(bool NeedSave);
    // ---- centre address (mapview/forms/main_form_center_address.cpp) ----
    void ReadCenterLatLng(QString& Lat, QString& Lng);
    void GetCenter();
    QString GetGooCenterAddress(const QStringList& ASL) const;
    void ShowGooCenterAddress();
    QString GetKanaAddress(const QString& S) const;
    // ---- automatic scale and the zoom slider (measure/forms/main_form_auto_scale.cpp) ----
    void SetShukushaku();
    void SetGooShukushaku();
    void SetShukushakuByTrackBar();
    void ShowShukushakuCaption(int mx, int my);
    // ---- the slider knobs (measure/forms/main_form_track_bar.cpp) ----
    void TrackBarBtnMouseDown(int index, QPoint globalPos);
    void TrackBarBtnMouseMove(int index, QPoint globalPos);
    void TrackBarBtnMouseUp(int index, QPoint globalPos);
    void TrackBarMouseUp(int index, QPoint localPos);
    // Knob of slider `index` placed by the creation rule.
    void placeKnob(int index);
    // ---- manual scale from the scale bar (measure/forms/main_form_manual_scale.cpp) ----
    // The unit buttons changed (raised once whichever of the two was clicked).
    void RadioButtonMChange();
    void NumberBoxShukushaku_MChange();
    void NumberBoxShukushaku_MClick();
    // Focus entered a number box of the scale, start time, speeds or rest (Sender).
    void NumberBoxShukushaku_MEnter(QWidget* Sender);
    void NumberBoxShukushaku_PChange();
    void NumberBoxShukushaku_PClick();
    // ---- address search and markers (mapview/forms/main_form_address_search.cpp) ----
    void BtnMoveAddressClick();
    void MemoAddressChangeTracking();
    void MemoAddressEnter();
    void MemoAddressKeyDown(int& Key);
    void MemoMarkerTitleKeyDown(int& Key);
    void BtnSetMarkerClick();
    void BtnDelMarkerClick();
    // ---- favourites (mapview/forms/main_form_favourites.cpp) ----
    void MenuAddOkiniiriClick();
    // index: the menu item's Tag.
    void MenuOkiniiriItemClick(int index);
    void MenuOkiniiriDeleteItemOrChangeNameClick();
    void ComboBoxOkiniiriChange();
    void BtnOkiniiriChangeNameClick();
    void EditOkiniiriItemNameKeyDown(int& Key);
    void BtnOkiniiriDeleteItemClick();
    // ---- trips to random places (mapview/forms/main_form_trips.cpp) ----
    void BtnTripClick();
    void BtnTripJPClick();
    // Sender: BtnTrip (abroad) or BtnTripJP (at home).
    void StartTrip(QObject* Sender);
    // The address the map service knows at the place, empty when none.
    QString GetTripPlaceAddress(const mapview::TripPosition& place, mapview::TripKind kind);

    // ---- memo work state (overlay/forms/main_form_memo_state.cpp) ----
    overlay::MemoData MemoData; // the record FMemoData
    void MenuSaveMemoClick();
    void MenuLoadMemoClick();
    // The window's place and panel as a memo state records them (the map fields left empty).
    overlay::MemoData memoWindowState() const;

    // ---- map picture (output/forms/main_form_map_picture.cpp) ----
    void MenuSaveMapClick();
    // Dest 0: saved to FileName; 1: printed.
    void CaptureMapImage(int Dest, const QString& FileName);
    void ShowMapTabUntilOverlayVisible();
    // The blinds and the centre mark off for a picture, with time for the page to redraw
    // (false: the program is closing); and back as the mode and the page have them.
    bool TakeCoversOffForCapture();
    void PutCoversBackAfterCapture();
    void HideBlinds();
    void TakeCenterMarkOff();
    void PutCenterMarkBack();
    void RestoreBlindsAfterCapture();

    // ---- printing (output/forms/main_form_print.cpp) ----
    // The chosen printer: its name (empty for a PDF file) and the printer object with the
    // settings the user gave it, kept for the run; null until a printer is chosen.
    QString ADevice;
    std::unique_ptr<QPrinter> ADeviceMode;
    QString PrintFileName; // the PDF file of the current job
    void FillPrinterList();
    void MenuPrintMapClick();
    void MenuPrintRoadLengthClick();
    // A print command waits on the settings tab for the printer and "印刷".
    void OpenPrinterPanel();
    void ComboBoxPrinterChange();
    void BtnSetPrinterClick();
    void BtnPrintClick();
    void BtnCancelClick();
    // The file name of a PDF job is asked here; false: nothing to print to.
    bool PreparePrintDestination();
    // One job on the chosen printer: the title, the painting, the sent message; on failure
    // "印刷できませんでした。" and the job aborted. False when it failed.
    bool RunPrintJob(const QString& title, const QString& sentMessage,
                     const std::function<void(QPainter&, QSize page)>& paint);
    // The route table's lines, one at (200, 200 + 150 i) printer pixels.
    bool PrintRoadLengthLines(const QStringList& lines);
    bool PrintMapPicture(const QImage& picture);
    // A print command that failed ends: "印刷できませんでした。" (with the reason on a line of
    // its own when there is one) and the printer panel disabled until the next print command.
    void EndFailedPrint(const QString& reason = QString());
    void connectOutput();

signals:
    // The window's closing was accepted: the program is to end.
    void closeAccepted();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void buildMenu();
    void buildMapTab();
    void buildMapTabLeftColumn();
    void buildMapTabRightSide();
    void buildRouteTab();
    void buildRouteRows();
    void buildSpeedPanels();
    void buildConfigTab();
    void buildTrackBars();
    CreationSettings readCreationConfig();
    QAction* makeFavoriteMenuItem(int index);
    void addFavoriteMenuItem(int index);
    // The menu items and list entries of every favourite read at start-up, added at once.
    void addFavoriteMenuItems();
    // Signals of the favourites menu and their settings-tab controls; of the trip buttons.
    void connectFavourites();
    void connectTrips();
    void connectSettingsTab();
    // Height of the map tab's content (the tab control less its tab row).
    int mapTabContentHeight() const;
    int helpPanelY() const;
    // The help panel made as high as the tallest help at the width the map gets, so that no
    // help is cut off and showing one never changes the map's size.
    void fitHelpPanel();
    int minimumWindowHeight() const;
    // The smallest saved size the first showing restores.
    QSize minimumRestoredSize() const;
    void placeOverlay();
    void layoutBrowserPanel();
    void fitBarsToBrowserWidth();
    void placeBrowserPanelBelowButton();
    // Signals of the provider buttons, the URL box and the overlay's wheel.
    void connectMapView();
    // Signals of the measuring mode buttons and the route table's rows and speed boxes.
    void connectMeasuring();
    void connectRouteTable();
    // Signals of the memo mode button and the memo settings.
    void connectMemoSettings();
    // Signals of the text memo settings and the font button
    // (overlay/forms/main_form_text_memo.cpp).
    void connectTextMemoSettings();
    // The memo work state's menu items (overlay/forms/main_form_memo_state.cpp).
    void connectMemoState();
    // Signals of the scale boxes and unit buttons, and of the address and marker boxes.
    void connectManualScale();
    void connectAddressSearch();
    // A leg's time, the totals and every arrival after its length changed.
    void refreshLegTime(int n);
    void connectRouteEditing();
    void connectRoadLengthFile();
    void connectRouteExport();
    void connectRouteImport();
    // Unsaved rows before a track is opened: asked about as before a road-length file is loaded.
    void askToSaveBeforeRouteImport();
    // ZELMAR_DUMP_STATE=<file>: the table and measuring state for automation.
    void setUpStateDump();

    BrowserFactory browserFactory_;
    bool formShown_ = false;
    bool closing_ = false;
};

// Knob and track pictures come from the Data folder; without them a plain drawn track is used.
QPixmap sliderPicture(const QString& path, QSize size);

} // namespace zelmar::shell
