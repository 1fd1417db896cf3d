// The main window's creation: folders, settings, the three tabs, the sliders, the route rows,
// the favourites and the engine version check, in the order the program has always done them.
#include "shell/main_form.h"

#include "mapview/browser_profile.h"
#include "mapview/map_browser.h"
#include "mapview/web_browser_ex.h"
#include "overlay/memo_state_save.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "shell/browser_version.h"
#include "shell/canvas2_form.h"
#include "shell/number_box.h"
#include "shell/wait.h"
#include "shell/wait_trace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelmar::shell {

TZelmar_MainForm::BrowserFactory TZelmar_MainForm::defaultBrowserFactory() {
    return
        [](QWidget* parent) -> mapview::MapBrowser* { return new mapview::TWebBrowserEx(parent); };
}

// The program's own browser: its persistent tile cache, its User-Agent and the tile settings.
TZelmar_MainForm::TZelmar_MainForm(QWidget* parent)
    : TZelmar_MainForm(
          [this](QWidget* panel) -> mapview::MapBrowser* {
              auto* browser = new mapview::TWebBrowserEx(
                  panel, mapview::createProgramProfile(settings, nullptr));
              browser->setMapPageBase(settings.mapPageBaseURL);
              return browser;
          },
          parent) {}

TZelmar_MainForm::TZelmar_MainForm(BrowserFactory browserFactory, QWidget* parent)
    : QMainWindow(parent), browserFactory_(std::move(browserFactory)) {
    setObjectName(QStringLiteral("Zelmar_MainForm"));
    setWindowTitle(QStringLiteral("ゼルマー2"));
    FormCreate();
}

TZelmar_MainForm::~TZelmar_MainForm() {
    qApp->removeEventFilter(this);
}

QPixmap sliderPicture(const QString& path, QSize size) {
    QPixmap pm(path);
    if (!pm.isNull())
        return pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // No picture: a plain groove.
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(QColor(210, 210, 210));
    p.drawRoundedRect(QRectF(1, size.height() / 2.0 - 3, size.width() - 2, 6), 3, 3);
    return drawn;
}

void TZelmar_MainForm::FormCreate() {
    traceStep(QStringLiteral("main window creation"));
    // 1-2. Program folder, data folder (created with its parents) and the files in them.
    paths = StartupPaths::resolve(QCoreApplication::applicationDirPath());
    Folda = paths.Folda;
    DataFolda = paths.DataFolda;
    ConfigIni = paths.ConfigIni;
    // A memo save the last run could not finish (it was killed or the disk failed) is completed
    // or undone, so that its picture and its section agree again.
    overlay::finishMemoSave(DataFolda + QLatin1Char('/') + overlay::kMemoSaveNoteName);
    // Temporary files that saves cut off in an earlier run left in the program's own folder (the
    // documents folder and the user's chosen folders are shared with other programs: not swept).
    platform::removeLeftTemporaryFiles(DataFolda);
    settings = platform::AppSettings::load(Folda);
    for (const QString& refused : std::as_const(settings.refused))
        platform::showMessage(this, refused, platform::MessageIcon::Warning);

    // The windows' controls (the form description).
    resize(1200, 820);
    buildMenu();
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    setCentralWidget(TabControl1);
    buildMapTab();
    buildRouteTab();
    buildConfigTab();
    connect(TabControl1, &QTabWidget::currentChanged, this, [this] { TabControl1Change(); });

    // 3. No focus glow: Qt widgets have none by default.
    // 4. The system version: no elevation prompt exists here, VistaOrLater stays false.
    VistaOrLater = false;

    // 5.
    IsStart = true;
    processPendingEvents();

    // 6. The map tab's browser panel to the right of the left column, below the corner button.
    layoutBrowserPanel();

    // 7. The embedded browser fills its panel.
    WebBrowser1 = browserFactory_ ? browserFactory_(PanelWebBrowser) : nullptr;
    if (WebBrowser1) {
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        if (QWidget* view = WebBrowser1->view()) {
            view->setObjectName(QStringLiteral("WebBrowser1View"));
            auto* fill = new QVBoxLayout(PanelWebBrowser);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(view);
        }
    }

    traceStep(QStringLiteral("browser made"));
    // 8.
    OldGoogleMapURL = paths.OldGoogleMapURL;
    OldYahooMapURL = paths.OldYahooMapURL;

    // 9. The six sliders.
    buildTrackBars();

    // 10. Number box fonts and colours are their own (TNumberBox keeps them).
    // 11-12. Route rows 1-19, totals and hint; speed boxes.
    buildRouteRows();
    connectRouteTable();
    connectMeasuring();
    connectFavourites();
    connectTrips();
    connectMemoSettings();
    connectTextMemoSettings();
    connectMemoState();
    connectManualScale();
    connectAddressSearch();
    setUpStateDump();
    connectOutput();

    // 13. Printers, none selected.
    FillPrinterList();
    processPendingEvents();

    // 14. Settings file.
    const CreationSettings stored = readCreationConfig();

    // 15. Engine version check and helper start.
    checkBrowserVersionAndRunHelper(this, paths.Helper, ConfigIni, stored.IEVer, VistaOrLater);

    // 16.
    FocusedEditLengthNo = -2;
    Hozon = true;
    SelectedNo = -1;
    StartTimeOK = true;
    TripRandomSource = mapview::TripRandom::fromClock();

    qApp->installEventFilter(this); // FormKeyDown sees keys wherever the focus is
    traceStep(QStringLiteral("main window created"));
}

void TZelmar_MainForm::layoutBrowserPanel() {
    fitHelpPanel();
    PanelWebBrowser->move(GroupBoxSosa->x() + GroupBoxSosa->width() + 2,
                          BtnHidePanelSetting->y() + BtnHidePanelSetting->height());
    PanelWebBrowser->resize(
        TabControl1->width() - PanelShukushaku->width() - 6,
        std::max(1, mapTabContentHeight() - PanelHelp->height() - PanelWebBrowser->y() - 5));
    PanelHelp->resize(PanelWebBrowser->width(), PanelHelp->height());
    LblHelp->resize(PanelWebBrowser->width(), LblHelp->height());
    fitBarsToBrowserWidth();
}

void TZelmar_MainForm::fitBarsToBrowserWidth() {
    const int w = PanelWebBrowser->width();
    PanelURL->resize(w, PanelURL->height());
    PanelSetting->resize(w, PanelSetting->height());
    EditURL->resize(w - 96, EditURL->height());
    BtnNavigate->move(w - 52, BtnNavigate->y());
    LblCenterAddress->resize(w - 12, LblCenterAddress->height());
    BtnHidePanelSetting->move(PanelURL->x() + w - BtnHidePanelSetting->width(),
                              BtnHidePanelSetting->y());
}

void TZelmar_MainForm::buildTrackBars() {
    // Index 0 is the zoom slider of the form; 1 to 5 are made here.
    TrackBar[0].Img = ImgTrackBarZoom;
    TrackBar[0].Btn = BtnTrackBarZoom;
    const QPixmap track =
        sliderPicture(paths.SliderPicture, QSize(kSliderImgWidth, kSliderImgHeight));
    for (int i = 1; i <= 5; ++i) {
        QWidget* parent = i <= 4 ? PanelSpeed : PanelKyukei;
        auto* img = new QLabel(parent);
        img->setObjectName(QStringLiteral("ImgTrackBar%1").arg(i));
        img->setPixmap(track);
        img->setScaledContents(true);
        img->setGeometry(i <= 4 ? 20 : 6, i <= 4 ? 60 * i + 6 : 37, kSliderImgWidth,
                         kSliderImgHeight);
        auto* btn = new QPushButton(parent);
        btn->setObjectName(QStringLiteral("BtnTrackBar%1").arg(i));
        btn->resize(BtnTrackBarZoom->width(), kSliderKnobHeight);
        btn->setFocusPolicy(Qt::NoFocus);
        TrackBar[i].Img = img;
        TrackBar[i].Btn = btn;
    }
    for (int i = 0; i <= 5; ++i) {
        TTrackBarItem& t = TrackBar[i];
        t.Min = kTrackBarRanges[i].Min;
        t.Max = kTrackBarRanges[i].Max;
        t.Value = kTrackBarRanges[i].Value;
        t.Img->setProperty("Tag", i);
        t.Btn->setProperty("Tag", i);
        t.Img->installEventFilter(this);
        t.Btn->installEventFilter(this);
        t.Img->show();
        t.Btn->show();
        placeKnob(i);
    }
}

void TZelmar_MainForm::placeKnob(int index) {
    const TTrackBarItem& t = TrackBar[index];
    t.setKnobX(creationKnobX(t.Img->width(), t.Btn->width(), t.Min, t.Max, t.Value));
}

CreationSettings TZelmar_MainForm::readCreationConfig() {
    const CreationSettings s = readCreationSettings(ConfigIni);
    if (!s.problem.isEmpty())
        platform::showMessage(this, settingsNotReadMessage(s.problem));
    if (!s.fileExists)
        return s; // the fields and check boxes keep their defaults
    Yard = s.Yard;
    IsChangeCursor = s.IsChangeCursor;
    CheckBoxShowRoadLine->setChecked(s.ShowRoadLine);
    {
        // The value is only put in; the change handlers that write the file must not run.
        const QSignalBlocker b1(CheckBoxNotShowAddress);
        const QSignalBlocker b2(CheckBoxShowAllPlaceOnTrip);
        const QSignalBlocker b3(CheckBoxEllipsoid);
        CheckBoxNotShowAddress->setChecked(s.NotShowAddress);
        CheckBoxShowAllPlaceOnTrip->setChecked(s.ShowAllPlaceOnTrip);
        CheckBoxEllipsoid->setChecked(s.Ellipsoid);
    }
    Ellipsoid = s.Ellipsoid;
    TrackBarCompression->setValue(s.Compression);
    Speed = s.Speed;
    Okiniiri = s.Okiniiri;
    OkiniiriCount = static_cast<int>(Okiniiri.size());
    addFavoriteMenuItems();
    if (s.FavoritesCut)
        platform::showMessage(this, mapview::FavoritesCutMessage());
    return s;
}

void TZelmar_MainForm::Wait(unsigned T) {
    shell::Wait(T, IsEnding);
    if (waitTraceOn())
        traceStep(QStringLiteral("fixed wait %1 ms").arg(T));
}

} // namespace zelmar::shell
