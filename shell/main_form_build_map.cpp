// The map tab: the left column of group boxes and, to its right, the URL bar, the search panel,
// the corner button, the browser panel and the help line.
#include "mapview/center_address.h"
#include "shell/color_panel.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace zelmar::shell {

// Builds the map page and fills it with widgets at fixed pixel positions, keeping the pointers in
// members of the form for its other methods. buildMapTab makes the page first, because the left
// column and the right side both use it as parent, and calls connectMapView after both are filled.
// The right side takes its left edge from the column constants, so the two halves share one
// border. Start states are set while building and must agree with each other: map operation is
// checked, so the measuring and memo groups start disabled.
QWidget* caption(QWidget* parent, int x, int y, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

namespace {
// The right side starts at kColumnX + kColumnWidth + 2 = 236, so a wider column pushes it along.
// The positions inside the group boxes are literal numbers and do not follow.
constexpr int kColumnX = 2;
constexpr int kColumnWidth = 232;

// The rectangle g is in the parent's coordinates. The frame shape and the plain shadow are set
// here together so that the panels of both halves get the same flat border.
QFrame* panel(QWidget* parent, const QString& name, QRect g) {
    auto* f = place<QFrame>(parent, name, g);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

// The eraser check box shows a small drawn eraser instead of a caption.
QIcon eraserIcon() {
    QPixmap pm(20, 20);
    // A new pixmap has undefined content. Without this fill the area around the eraser would not
    // be reliably see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle of the 20 x 20 picture before the rotation, so the eraser
    // turns about its own centre. It spans -8 to 8 by -4 to 4; its corners lie about 9 from the
    // centre, so the tilted shape still fits within the 10 available.
    p.translate(10, 10);
    p.rotate(-35);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(QColor(240, 120, 140));
    p.drawRoundedRect(QRectF(-8, -4, 9, 8), 1.5, 1.5);
    // The second colour begins where the first part ends: the first runs from -8 to 1, this one
    // from 1 to 8. Together they look like one two-coloured block.
    p.setBrush(QColor(90, 140, 220));
    p.drawRoundedRect(QRectF(1, -4, 7, 8), 1.5, 1.5);
    return QIcon(pm);
}
} // namespace

void TZelmar_MainForm::buildMapTab() {
    // Made without a parent; addTab below hands the page to the tab control, which then owns it
    // together with its children.
    TabItemMain = new QWidget;
    TabItemMain->setObjectName(QStringLiteral("TabItemMain"));
    TabControl1->addTab(TabItemMain, QStringLiteral("地図"));
    TabControl1->setDocumentMode(true); // the pages are as wide as the tab control
    buildMapTabLeftColumn();
    buildMapTabRightSide();
    // Comes last, when the widgets of both halves exist and their members are set.
    connectMapView();
}

// Stacks the boxes by literal y values, mostly 2 below the previous one: the first ends at 2 + 64
// = 66 and the next starts at 68, that one ends at 114 and the next starts at 116. Making one box
// taller means moving the ones below it by hand. The last box ends at 294 + 318 = 612.
void TZelmar_MainForm::buildMapTabLeftColumn() {
    QWidget* tab = TabItemMain;
    const int x = kColumnX;
    const int w = kColumnWidth;

    // Radio buttons with the same parent exclude each other, so this box as parent is what makes
    // the four map choices one set, independent of the sets in the other boxes.
    GroupBoxMap =
        place<QGroupBox>(tab, QStringLiteral("GroupBoxMap"), {x, 2, w, 64}, QStringLiteral("地図"));
    RadioButtonGoogle = place<QRadioButton>(GroupBoxMap, QStringLiteral("RadioButtonGoogle"),
                                            {10, 20, 110, 20}, QStringLiteral("Googleマップ"));
    RadioButtonYahoo = place<QRadioButton>(GroupBoxMap, QStringLiteral("RadioButtonYahoo"),
                                           {122, 20, 104, 20}, QStringLiteral("Yahoo!地図"));
    RadioButtonGoo = place<QRadioButton>(GroupBoxMap, QStringLiteral("RadioButtonGoo"),
                                         {10, 40, 110, 20}, QStringLiteral("goo地図"));
    RadioButtonOther = place<QRadioButton>(GroupBoxMap, QStringLiteral("RadioButtonOther"),
                                           {122, 40, 104, 20}, QStringLiteral("自分で設定"));
    RadioButtonOther->setEnabled(false); // set only by the program
    RadioButtonGoogle->setChecked(true);

    GroupBoxSosa = place<QGroupBox>(tab, QStringLiteral("GroupBoxSosa"), {x, 68, w, 46},
                                    QStringLiteral("操作"));
    RadioButtonMap = place<QRadioButton>(GroupBoxSosa, QStringLiteral("RadioButtonMap"),
                                         {8, 20, 74, 20}, QStringLiteral("地図操作"));
    RadioButtonSokutei = place<QRadioButton>(GroupBoxSosa, QStringLiteral("RadioButtonSokutei"),
                                             {82, 20, 74, 20}, QStringLiteral("距離測定"));
    RadioButtonMemo = place<QRadioButton>(GroupBoxSosa, QStringLiteral("RadioButtonMemo"),
                                          {156, 20, 74, 20}, QStringLiteral("メモ書き"));
    // The start mode. The disabled state of GroupBoxSokuteiMode and GroupBoxMemoColor below fits
    // this choice; a different start mode would need those changed as well.
    RadioButtonMap->setChecked(true);

    GroupBoxSokuteiMode = place<QGroupBox>(tab, QStringLiteral("GroupBoxSokuteiMode"),
                                           {x, 116, w, 46}, QStringLiteral("測定"));
    RadioButtonRoad = place<QRadioButton>(GroupBoxSokuteiMode, QStringLiteral("RadioButtonRoad"),
                                          {8, 20, 100, 20}, QStringLiteral("道路距離"));
    RadioButtonLine = place<QRadioButton>(GroupBoxSokuteiMode, QStringLiteral("RadioButtonLine"),
                                          {112, 20, 100, 20}, QStringLiteral("直線距離"));
    RadioButtonRoad->setChecked(true);
    GroupBoxSokuteiMode->setEnabled(false); // until measuring mode

    PanelShukushaku = panel(tab, QStringLiteral("PanelShukushaku"), {x, 164, w, 60});
    caption(PanelShukushaku, 6, 7, QStringLiteral("縮尺"));
    NumberBoxShukushaku_M = place<TNumberBox>(
        PanelShukushaku, QStringLiteral("NumberBoxShukushaku_M"), {40, 4, 76, 24});
    NumberBoxShukushaku_M->setRange(0, 10000);
    NumberBoxShukushaku_M->setDecimalDigits(2);
    RadioButtonKM = place<QRadioButton>(PanelShukushaku, QStringLiteral("RadioButtonKM"),
                                        {124, 6, 48, 20}, QStringLiteral("Km"));
    RadioButtonM = place<QRadioButton>(PanelShukushaku, QStringLiteral("RadioButtonM"),
                                       {174, 6, 48, 20}, QStringLiteral("m"));
    // Sharing the panel as parent would already make Km and m exclusive. The group gives the pair
    // an object name and keeps them exclusive by membership. The panel owns the group, but the
    // group does not own the buttons.
    auto* unitGroup = new QButtonGroup(PanelShukushaku);
    unitGroup->setObjectName(QStringLiteral("Shukushaku_M"));
    unitGroup->addButton(RadioButtonKM);
    unitGroup->addButton(RadioButtonM);
    RadioButtonKM->setChecked(true);
    NumberBoxShukushaku_P = place<TNumberBox>(
        PanelShukushaku, QStringLiteral("NumberBoxShukushaku_P"), {40, 32, 76, 24});
    NumberBoxShukushaku_P->setRange(0, 1000);
    caption(PanelShukushaku, 124, 36, QStringLiteral("ピクセル"));
    PanelShukushaku->setEnabled(false);

    PanelZoom = panel(tab, QStringLiteral("PanelZoom"), {x, 226, w, 34});
    caption(PanelZoom, 6, 9, QStringLiteral("ズーム"));
    // The track picture of the slider. It is placed before its pixmap is made, because
    // sliderPicture is given the label's size; scaled contents then fit the picture to the label
    // if its size changes.
    ImgTrackBarZoom = place<QLabel>(PanelZoom, QStringLiteral("ImgTrackBarZoom"), {60, 7, 160, 20});
    ImgTrackBarZoom->setScaledContents(true);
    ImgTrackBarZoom->setPixmap(
        sliderPicture(Folda + QStringLiteral("Data/slider.png"), ImgTrackBarZoom->size()));
    // Made after the track and under the same parent, so it is drawn on top of it.
    BtnTrackBarZoom =
        place<QPushButton>(PanelZoom, QStringLiteral("BtnTrackBarZoom"), {0, 0, 12, 22});
    // Pressing the button leaves the keyboard focus where it was. eventFilter decides from the
    // focus widget where a key is handled, so taking the focus here would change that.
    BtnTrackBarZoom->setFocusPolicy(Qt::NoFocus);
    ImgTrackBarZoom->installEventFilter(this); // mouse enter and leave

    // The two buttons share the column width: each is 232 / 2 - 2 = 114 wide, the first from 2 to
    // 116, the second from 120 to 234, which leaves a gap of 4 and ends flush with the boxes.
    BtnTripJP = place<QPushButton>(tab, QStringLiteral("BtnTripJP"), {x, 264, w / 2 - 2, 26},
                                   QStringLiteral("国内旅行"));
    BtnTrip = place<QPushButton>(tab, QStringLiteral("BtnTrip"),
                                 {x + w / 2 + 2, 264, w / 2 - 2, 26}, QStringLiteral("海外旅行"));

    GroupBoxMemoColor = place<QGroupBox>(tab, QStringLiteral("GroupBoxMemoColor"), {x, 294, w, 318},
                                         QStringLiteral("メモ/経路の設定"));
    // From here on positions count from the corner of this group box, not of the page.
    QWidget* g = GroupBoxMemoColor;
    ColorPanelMemo = place<TColorPanel>(g, QStringLiteral("ColorPanelMemo"), {10, 22, 40, 24});
    RectSampleColor = place<QFrame>(g, QStringLiteral("RectSampleColor"), {56, 22, 60, 24});
    // The selector names the object, so the white background and border stay on this frame and do
    // not spread to the LineSample inside it. It matches by object name, so both must be renamed
    // together.
    RectSampleColor->setStyleSheet(
        QStringLiteral("QFrame#RectSampleColor { background: white; border: 1px solid #999; }"));
    LineSample = place<TLineSample>(RectSampleColor, QStringLiteral("LineSample"), {7, 10, 45, 3});
    CheckBoxGetColor = place<QCheckBox>(g, QStringLiteral("CheckBoxGetColor"), {124, 24, 100, 20},
                                        QStringLiteral("色取得"));
    caption(g, 10, 54, QStringLiteral("線の太さ"));
    TrackBarLineWidth = place<QSlider>(g, QStringLiteral("TrackBarLineWidth"), {72, 52, 150, 20});
    TrackBarLineWidth->setOrientation(Qt::Horizontal);
    // The smallest width is 1, so the slider cannot give a line without thickness. The range comes
    // before the value because setValue is held to the range in force.
    TrackBarLineWidth->setRange(1, 20);
    TrackBarLineWidth->setValue(3);

    // A separate box inside the group, so the six shapes form their own exclusive set and picking
    // one leaves the line style choice alone.
    GroupBoxPath = place<QGroupBox>(g, QStringLiteral("GroupBoxPath"), {6, 76, 220, 66},
                                    QStringLiteral("図形"));
    RadioButtonMemoFree = place<QRadioButton>(GroupBoxPath, QStringLiteral("RadioButtonMemoFree"),
                                              {8, 18, 70, 20}, QStringLiteral("フリー"));
    RadioButtonMemoLine = place<QRadioButton>(GroupBoxPath, QStringLiteral("RadioButtonMemoLine"),
                                              {78, 18, 66, 20}, QStringLiteral("直線"));
    RadioButtonSingleArrow =
        place<QRadioButton>(GroupBoxPath, QStringLiteral("RadioButtonSingleArrow"),
                            {146, 18, 70, 20}, QStringLiteral("矢印"));
    RadioButtonBothArrow = place<QRadioButton>(GroupBoxPath, QStringLiteral("RadioButtonBothArrow"),
                                               {8, 40, 70, 20}, QStringLiteral("両矢印"));
    RadioButtonMemoEllipse =
        place<QRadioButton>(GroupBoxPath, QStringLiteral("RadioButtonMemoEllipse"),
                            {78, 40, 66, 20}, QStringLiteral("楕円"));
    RadioButtonMemoRectangle =
        place<QRadioButton>(GroupBoxPath, QStringLiteral("RadioButtonMemoRectangle"),
                            {146, 40, 70, 20}, QStringLiteral("四角形"));
    // The start shape. It goes with the disabled line style box below, so changing one means
    // changing the other.
    RadioButtonMemoFree->setChecked(true);

    GroupBoxLineStyle = place<QGroupBox>(g, QStringLiteral("GroupBoxLineStyle"), {6, 146, 220, 44},
                                         QStringLiteral("線の種類"));
    RadioButtonSolidLine =
        place<QRadioButton>(GroupBoxLineStyle, QStringLiteral("RadioButtonSolidLine"),
                            {8, 18, 66, 20}, QStringLiteral("実線"));
    RadioButtonDashLine =
        place<QRadioButton>(GroupBoxLineStyle, QStringLiteral("RadioButtonDashLine"),
                            {78, 18, 66, 20}, QStringLiteral("破線"));
    RadioButtonDotLine =
        place<QRadioButton>(GroupBoxLineStyle, QStringLiteral("RadioButtonDotLine"),
                            {146, 18, 66, 20}, QStringLiteral("点線"));
    RadioButtonSolidLine->setChecked(true);
    GroupBoxLineStyle->setEnabled(false); // the free pen is selected

    CheckBoxKeshigomu = place<QCheckBox>(g, QStringLiteral("CheckBoxKeshigomu"), {10, 194, 44, 22});
    CheckBoxKeshigomu->setIcon(eraserIcon());
    // The check box has an icon and no text, so the tool tip is where its name can be read.
    CheckBoxKeshigomu->setToolTip(QStringLiteral("消しゴム"));
    CheckBoxFill = place<QCheckBox>(g, QStringLiteral("CheckBoxFill"), {58, 194, 90, 22},
                                    QStringLiteral("塗りつぶし"));
    CheckBoxMarker = place<QCheckBox>(g, QStringLiteral("CheckBoxMarker"), {148, 194, 80, 22},
                                      QStringLiteral("マーカー"));
    CheckBoxRenzokuLine = place<QCheckBox>(g, QStringLiteral("CheckBoxRenzokuLine"),
                                           {10, 218, 210, 22}, QStringLiteral("直線連続描画"));
    CheckBoxMemoText = place<QCheckBox>(g, QStringLiteral("CheckBoxMemoText"), {10, 242, 90, 22},
                                        QStringLiteral("文字挿入"));
    CheckBoxRenzokuText = place<QCheckBox>(g, QStringLiteral("CheckBoxRenzokuText"),
                                           {104, 242, 118, 22}, QStringLiteral("文字連続挿入"));
    CheckBoxTextBackColor =
        place<QCheckBox>(g, QStringLiteral("CheckBoxTextBackColor"), {10, 266, 210, 22},
                         QStringLiteral("文字の背景に色を付ける"));
    BtnSetFont = place<QPushButton>(g, QStringLiteral("BtnSetFont"), {10, 290, 90, 24},
                                    QStringLiteral("フォント"));
    // Disabling the box also disables its children, but enabling it again does not enable those
    // that were disabled on their own. GroupBoxLineStyle therefore stays disabled until it is
    // enabled separately.
    GroupBoxMemoColor->setEnabled(false); // only in measuring or memo mode
}

// Lays out the right side from x = 236 downwards: the URL panel ends at 56, the search panel runs
// from 58 to 92, the browser panel from 114 to 514 and the help panel from 520 to 566.
void TZelmar_MainForm::buildMapTabRightSide() {
    QWidget* tab = TabItemMain;
    const int x = kColumnX + kColumnWidth + 2;
    const int w = 900;

    PanelURL = panel(tab, QStringLiteral("PanelURL"), {x, 2, w, 54});
    caption(PanelURL, 6, 7, QStringLiteral("URL"));
    // The field takes what the button leaves: with w = 900 it runs from 40 to 844, the button from
    // 848 to 896, and 4 remain at the right edge.
    EditURL = place<QLineEdit>(PanelURL, QStringLiteral("EditURL"), {40, 3, w - 96, 24});
    BtnNavigate = place<QPushButton>(PanelURL, QStringLiteral("BtnNavigate"), {w - 52, 3, 48, 24},
                                     QStringLiteral("⇒"));
    LblCenterAddress = place<QLabel>(PanelURL, QStringLiteral("LblCenterAddress"),
                                     {6, 30, w - 12, 20}, mapview::kCenterLabel.toString());

    PanelSetting = panel(tab, QStringLiteral("PanelSetting"), {x, 58, w, 34});
    caption(PanelSetting, 6, 9, QStringLiteral("住所/地名:"));
    MemoAddress = place<QLineEdit>(PanelSetting, QStringLiteral("MemoAddress"), {80, 5, 220, 24});
    BtnMoveAddress = place<QPushButton>(PanelSetting, QStringLiteral("BtnMoveAddress"),
                                        {304, 5, 80, 24}, QStringLiteral("移動"));
    caption(PanelSetting, 394, 9, QStringLiteral("タイトル:"));
    MemoMarkerTitle =
        place<QLineEdit>(PanelSetting, QStringLiteral("MemoMarkerTitle"), {460, 5, 160, 24});
    BtnSetMarker = place<QPushButton>(PanelSetting, QStringLiteral("BtnSetMarker"),
                                      {624, 5, 100, 24}, QStringLiteral("マーカー設置"));
    BtnDelMarker = place<QPushButton>(PanelSetting, QStringLiteral("BtnDelMarker"),
                                      {728, 5, 100, 24}, QStringLiteral("マーカー消去"));
    BtnDelMarker->setEnabled(false);
    PanelSetting->installEventFilter(this); // mouse enter

    // A child of the page and not of PanelSetting, so hiding that panel does not take the button
    // away with it. It ends flush with the panel's right edge, and starts at 58 + 34 - 1 = 91,
    // overlapping the panel's bottom border by one pixel so the two look joined. It ends at 113,
    // just above the browser panel.
    BtnHidePanelSetting =
        place<QPushButton>(tab, QStringLiteral("BtnHidePanelSetting"),
                           {x + w - 84, PanelSetting->y() + PanelSetting->height() - 1, 84, 22},
                           QStringLiteral("▲　隠す"));
    // The lambda drops the checked flag that clicked carries. Passing this as context ends the
    // connection when the form is destroyed.
    connect(BtnHidePanelSetting, &QPushButton::clicked, this,
            [this] { BtnHidePanelSettingClick(); });

    PanelWebBrowser = place<QFrame>(tab, QStringLiteral("PanelWebBrowser"), {x, 114, w, 400});
    // Limited to this object by name, so the grey does not spread to widgets put inside the panel.
    PanelWebBrowser->setStyleSheet(
        QStringLiteral("QFrame#PanelWebBrowser { background: #e8e8e8; }"));

    PanelHelp = panel(tab, QStringLiteral("PanelHelp"), {x, 520, w, 46});
    LblHelp = place<QLabel>(PanelHelp, QStringLiteral("LblHelp"), {0, 0, w, 46});
    LblHelp->setWordWrap(true);
    LblHelp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label covers the whole panel, so the space between text and border comes from these
    // margins.
    LblHelp->setContentsMargins(6, 0, 6, 0);
}

} // namespace zelmar::shell
