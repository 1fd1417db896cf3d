// The route table tab: editing buttons and start time, twenty rows, totals, and the average
// speed and rest panels with their sliders.
#include "route/transport_modes.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelmar::shell {

namespace {
// Column places of a row.
constexpr int kNoX = 8, kNoW = 28;
// Together with kNoX these columns serve the headings, the rows and the totals, so a change moves
// them together. Each column starts a few pixels after the previous one ends: 40 + 205 = 245, then
// 250. The last ends at 630 + 60 = 690, clear of the speed panels at 700.
constexpr int kPointX = 40, kPointW = 205;
constexpr int kShudanX = 250, kShudanW = 130;
constexpr int kLengthX = 386, kLengthW = 90;
constexpr int kTaniX = 480, kTaniW = 44;
constexpr int kHourX = 526, kHourW = 100;
constexpr int kArriveX = 630, kArriveW = 60;
constexpr int kRowHeight = 23;
constexpr int kFirstRowY = 62;

// An item's position in the list is its mode number counted from kShudanRoad, so the order must
// follow the mode numbers. kShudanCount is the end mark and gets no item.
QStringList shudanItems() {
    QStringList items;
    for (int m = route::kShudanRoad; m < route::kShudanCount; ++m)
        items << route::ShudanText(m);
    return items;
}

// Returns the same pointer so that a new field can be set up inside the assignment to its member.
// Read-only stops typing, while setText from the program still works.
QLineEdit* readOnlyRight(QLineEdit* e, const QString& text) {
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setText(text);
    return e;
}
} // namespace

// Builds the page, row 0 and the totals, then the speed panels. buildRouteRows must run
// afterwards: it copies row 0 and moves the totals and the hint, which are left at y = 0 here,
// below the last row.
void TZelmar_MainForm::buildRouteTab() {
    TabItemResult = new QWidget;
    TabItemResult->setObjectName(QStringLiteral("TabItemResult"));
    TabControl1->addTab(TabItemResult, QStringLiteral("測定結果と平均速度設定"));
    // The table is taller than a small window: it scrolls.
    auto* scroll = new QScrollArea(TabItemResult);
    scroll->setObjectName(QStringLiteral("ScrollBoxResult"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("RouteTablePage"));
    // The scroll area keeps this size and scrolls when the window is smaller. It is set before
    // setWidget, which would otherwise give an unsized page its size hint. The width holds the
    // speed panels, which end at 700 + 262 = 962.
    page->resize(970, 660);
    scroll->setWidget(page);
    auto* fill = new QVBoxLayout(TabItemResult);
    // Without margins the scroll area fills the tab to its edges and follows its size.
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);

    BtnInsurt = place<QPushButton>(page, QStringLiteral("BtnInsurt"), {8, 8, 80, 26},
                                   QStringLiteral("割り込み"));
    BtnClear = place<QPushButton>(page, QStringLiteral("BtnClear"), {92, 8, 80, 26},
                                  QStringLiteral("クリア"));
    BtnAllClear = place<QPushButton>(page, QStringLiteral("BtnAllClear"), {176, 8, 80, 26},
                                     QStringLiteral("全クリア"));
    caption(page, 300, 13, QStringLiteral("出発時刻"));
    NumberBoxStartHour =
        place<TNumberBox>(page, QStringLiteral("NumberBoxStartHour"), {362, 8, 40, 26});
    // Two digits, as the road-length file carries them; the time check refuses 24 or 60 with
    // its message rather than the box changing what was typed.
    NumberBoxStartHour->setRange(0, 99);
    caption(page, 405, 13, QStringLiteral(":"));
    NumberBoxStartMinit =
        place<TNumberBox>(page, QStringLiteral("NumberBoxStartMinit"), {413, 8, 40, 26});
    NumberBoxStartMinit->setRange(0, 99);
    BtnArriveTimeChange = place<QPushButton>(page, QStringLiteral("BtnArriveTimeChange"),
                                             {460, 8, 60, 26}, QStringLiteral("更新"));

    caption(page, kNoX, 42, QStringLiteral("No"));
    caption(page, kPointX, 42, QStringLiteral("経路"));
    caption(page, kShudanX, 42, QStringLiteral("交通手段"));
    caption(page, kLengthX, 42, QStringLiteral("距離"));
    caption(page, kHourX, 42, QStringLiteral("所要時間"));
    caption(page, kArriveX, 42, QStringLiteral("到着時刻"));

    // Row 0 is part of the form; rows 1 to 19 are made at start-up as its copies.
    LblNo[0] = place<QLabel>(page, QStringLiteral("LblNo0"), {kNoX, kFirstRowY, kNoW, kRowHeight},
                             QStringLiteral("1"));
    LblNo[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MemoPoint[0] = place<QLineEdit>(page, QStringLiteral("MemoPoint0"),
                                    {kPointX, kFirstRowY, kPointW, kRowHeight});
    ComboBoxShudan[0] = place<QComboBox>(page, QStringLiteral("ComboBoxShudan0"),
                                         {kShudanX, kFirstRowY, kShudanW, kRowHeight});
    ComboBoxShudan[0]->addItems(shudanItems());
    NumberBoxLength[0] = place<TNumberBox>(page, QStringLiteral("NumberBoxLength0"),
                                           {kLengthX, kFirstRowY, kLengthW, kRowHeight});
    // buildRouteRows reads these limits back for the other rows, but sets the two decimal digits
    // itself, so a change of digits is needed in both places.
    NumberBoxLength[0]->setRange(0, 10000);
    NumberBoxLength[0]->setDecimalDigits(2);
    NumberBoxLength[0]->setReadOnly(true);
    LblLengthTani[0] =
        place<QLabel>(page, QStringLiteral("LblLengthTani0"),
                      {kTaniX, kFirstRowY, kTaniW, kRowHeight}, QStringLiteral("Km"));
    EditHour[0] = readOnlyRight(place<QLineEdit>(page, QStringLiteral("EditHour0"),
                                                 {kHourX, kFirstRowY, kHourW, kRowHeight}),
                                QStringLiteral("0時間0分"));
    EditArriveTime[0] =
        readOnlyRight(place<QLineEdit>(page, QStringLiteral("EditArriveTime0"),
                                       {kArriveX, kFirstRowY, kArriveW, kRowHeight}),
                      QStringLiteral("00:00"));

    LblTotal = place<QLabel>(page, QStringLiteral("LblTotal"), {kShudanX, 0, kShudanW, kRowHeight},
                             QStringLiteral("合計"));
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NumberBoxTotalLength = place<TNumberBox>(page, QStringLiteral("NumberBoxTotalLength"),
                                             {kLengthX, 0, kLengthW, kRowHeight});
    // Far wider than a row's limit, since this holds a sum: twenty rows of 10000 already make
    // 200000.
    NumberBoxTotalLength->setRange(0, 1e9);
    NumberBoxTotalLength->setDecimalDigits(2);
    NumberBoxTotalLength->setReadOnly(true);
    LblTotalLengthTani = place<QLabel>(page, QStringLiteral("LblTotalLengthTani"),
                                       {kTaniX, 0, kTaniW, kRowHeight}, QStringLiteral("Km"));
    EditTotalHour = readOnlyRight(
        place<QLineEdit>(page, QStringLiteral("EditTotalHour"), {kHourX, 0, kHourW, kRowHeight}),
        QStringLiteral("0時間0分"));
    LblRouteHint = place<QLabel>(
        page, QStringLiteral("LblRouteHint"), {kNoX, 0, 0, 0},
        QStringLiteral("経路入力後距離を測定する場合は該当する[距離]欄をクリックしてください。"));

    buildSpeedPanels();
}

// The page is not kept in a member, so it is found through BtnInsurt. That button must therefore
// exist before this runs.
void TZelmar_MainForm::buildSpeedPanels() {
    QWidget* page = BtnInsurt->parentWidget();
    PanelSpeed = place<QFrame>(page, QStringLiteral("PanelSpeed"), {700, 8, 262, 290});
    PanelSpeed->setFrameShape(QFrame::StyledPanel);
    caption(PanelSpeed, 8, 8, QStringLiteral("平均速度"));
    // Three orders must agree: these names, the modes 0 to 3 given to ShudanSpeedLabel, and
    // entries 1 to 4 of kTrackBarRanges. The assignments to the members after the loop rely on the
    // same order.
    const QStringList names{
        QStringLiteral("NumberBoxRoadSpeed"), QStringLiteral("NumberBoxHighwaySpeed"),
        QStringLiteral("NumberBoxWalkSpeed"), QStringLiteral("NumberBoxBycSpeed")};
    std::array<TNumberBox*, 4> boxes{};
    // i counts entries of kTrackBarRanges, where the speeds start at 1, so names, labels and boxes
    // use i - 1. Rows are 60 apart: for i = 1 the label is at 44 and the box at 64; for i = 4 the
    // box is at 244 and ends at 268, inside the panel's 290.
    for (int i = 1; i <= 4; ++i) {
        caption(PanelSpeed, 20, 60 * i - 16, route::ShudanSpeedLabel(i - 1));
        auto* box = place<TNumberBox>(PanelSpeed, names[i - 1], {130, 60 * i + 4, 52, 24});
        // Limits and start value come from the same table entry, and the limits are set first, so
        // the start value meets the range it belongs to.
        box->setRange(kTrackBarRanges[i].Min, kTrackBarRanges[i].Max);
        box->setTextByProgram(QString::number(kTrackBarRanges[i].Value));
        caption(PanelSpeed, 188, 60 * i + 8, QStringLiteral("Km/h"));
        boxes[i - 1] = box;
    }
    NumberBoxRoadSpeed = boxes[0];
    NumberBoxHighwaySpeed = boxes[1];
    NumberBoxWalkSpeed = boxes[2];
    NumberBoxBycSpeed = boxes[3];

    // Starts 6 below the speed panel, which ends at 8 + 290 = 298, and has the same left edge and
    // width.
    PanelKyukei = place<QFrame>(page, QStringLiteral("PanelKyukei"), {700, 304, 262, 100});
    PanelKyukei->setFrameShape(QFrame::StyledPanel);
    caption(PanelKyukei, 8, 10, route::ShudanSpeedLabel(route::kShudanKyukei));
    NumberBoxKyukeiHour =
        place<TNumberBox>(PanelKyukei, QStringLiteral("NumberBoxKyukeiHour"), {112, 35, 40, 24});
    NumberBoxKyukeiHour->setRange(0, 5);
    caption(PanelKyukei, 155, 39, QStringLiteral("時間"));
    NumberBoxKyukeiMinit =
        place<TNumberBox>(PanelKyukei, QStringLiteral("NumberBoxKyukeiMinit"), {188, 35, 40, 24});
    NumberBoxKyukeiMinit->setRange(0, 60);
    caption(PanelKyukei, 231, 39, QStringLiteral("分"));
    BtnKyukeiOK = place<QPushButton>(PanelKyukei, QStringLiteral("BtnKyukeiOK"), {8, 66, 60, 26},
                                     QStringLiteral("OK"));
}

// Makes the remaining rows from row 0 and then places the totals and the hint. It is meant to run
// once, after buildRouteTab; a second run would make a second set of widgets over the first.
void TZelmar_MainForm::buildRouteRows() {
    QWidget* page = MemoPoint[0]->parentWidget();
    for (int i = 1; i < kRouteRows; ++i) {
        // Placed from the row above: 23 high plus 3 between gives steps of 26, so row 1 is at 88
        // and row 19 at 62 + 19 * 26 = 556.
        const int y = MemoPoint[i - 1]->y() + MemoPoint[0]->height() + 3;
        // Object names count from 0 and the number shown counts from 1: LblNo3 shows 4.
        LblNo[i] = place<QLabel>(page, QStringLiteral("LblNo%1").arg(i),
                                 {kNoX, y, kNoW, kRowHeight}, QString::number(i + 1));
        LblNo[i]->setAlignment(LblNo[0]->alignment());
        MemoPoint[i] = place<QLineEdit>(page, QStringLiteral("MemoPoint%1").arg(i),
                                        {kPointX, y, kPointW, kRowHeight});
        ComboBoxShudan[i] = place<QComboBox>(page, QStringLiteral("ComboBoxShudan%1").arg(i),
                                             {kShudanX, y, kShudanW, kRowHeight});
        // Taken from row 0 and not built again, so the same index means the same mode in any row.
        for (int k = 0; k < ComboBoxShudan[0]->count(); ++k)
            ComboBoxShudan[i]->addItem(ComboBoxShudan[0]->itemText(k));
        ComboBoxShudan[i]->setCurrentIndex(0);
        NumberBoxLength[i] = place<TNumberBox>(page, QStringLiteral("NumberBoxLength%1").arg(i),
                                               {kLengthX, y, kLengthW, kRowHeight});
        NumberBoxLength[i]->setRange(NumberBoxLength[0]->Min(), NumberBoxLength[0]->Max());
        NumberBoxLength[i]->setDecimalDigits(2);
        NumberBoxLength[i]->setReadOnly(true);
        LblLengthTani[i] = place<QLabel>(page, QStringLiteral("LblLengthTani%1").arg(i),
                                         {kTaniX, y, kTaniW, kRowHeight}, QStringLiteral("Km"));
        EditHour[i] = readOnlyRight(place<QLineEdit>(page, QStringLiteral("EditHour%1").arg(i),
                                                     {kHourX, y, kHourW, kRowHeight}),
                                    QStringLiteral("0時間0分"));
        EditArriveTime[i] =
            readOnlyRight(place<QLineEdit>(page, QStringLiteral("EditArriveTime%1").arg(i),
                                           {kArriveX, y, kArriveW, kRowHeight}),
                          QStringLiteral("00:00"));
    }
    // Starts at 0, so row 0 gets its tag too. The tag gives the row index of a widget. eventFilter
    // reads the same property for the sliders, but also compares the widget with the slider's own
    // track and button, so a row widget tagged 0 to 5 is not taken for one.
    for (int i = 0; i < kRouteRows; ++i) {
        for (QObject* o : std::initializer_list<QObject*>{LblNo[i], MemoPoint[i], ComboBoxShudan[i],
                                                          NumberBoxLength[i], LblLengthTani[i],
                                                          EditHour[i], EditArriveTime[i]})
            o->setProperty("Tag", i);
    }
    // The totals 10 below the last row, the hint 5 below the totals.
    const int totalsY = MemoPoint[kRouteRows - 1]->y() + MemoPoint[0]->height() + 10;
    // x is kept, as buildRouteTab already put these in their columns. With twenty rows totalsY is
    // 556 + 23 + 10 = 589.
    for (QWidget* w : std::initializer_list<QWidget*>{LblTotal, NumberBoxTotalLength,
                                                      LblTotalLengthTani, EditTotalHour})
        w->move(w->x(), totalsY);
    // That puts the hint at 589 + 23 + 5 = 617 on a page 660 high. Each further row would push it
    // down by 26, so more rows also need a taller page in buildRouteTab.
    LblRouteHint->move(LblRouteHint->x(), totalsY + kRowHeight + 5);
}

} // namespace zelmar::shell
