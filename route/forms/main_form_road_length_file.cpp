// The road-length file: "ファイル" → "保存" / "読み込み" → "道路距離と所要時間". The lines and
// their encoding are route/road_length_file.h and route/road_length_encoding.h; the load's map
// part switches the page and searches the file's address through the window's own operations.
#include "platform/atomic_file.h"
#include "platform/documents_folder.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "route/road_length_encoding.h"
#include "route/road_length_file.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zelmar::shell {

namespace {

constexpr unsigned kMapLoadPollMs = 100;

QString fileFilter() {
    return platform::dialogFilter(route::kRoadLengthFileFilter.toString());
}

// The map the file names: only the two map pages can be brought back.
int fileMapNo(Provider shown) {
    switch (shown) {
    case Provider::Google:
        return route::kMapNoGoogle;
    case Provider::Yahoo:
        return route::kMapNoYahoo;
    case Provider::Goo:
    case Provider::Other:
        break;
    }
    return route::kMapNoNone;
}

} // namespace

void TZelmar_MainForm::connectRoadLengthFile() {
    connect(MenuSaveRoadLength, &QAction::triggered, this, [this] { MenuSaveRoadLengthClick(); });
    connect(MenuLoadRoadLength, &QAction::triggered, this,
            &TZelmar_MainForm::MenuLoadRoadLengthClick);
}

bool TZelmar_MainForm::MenuSaveRoadLengthClick() {
    TabControl1->setCurrentWidget(TabItemResult);
    // The dialog asks before replacing a file; the name is taken as given.
    const QString path =
        platform::askSaveFileName(this, QString(), platform::documentsFolder(), fileFilter());
    if (path.isEmpty())
        return false;
    return OutputRoadLength(0, path);
}

QStringList TZelmar_MainForm::RoadLengthLines() {
    syncRouteFromRows();
    const route::RoadLengthSheet sheet{NumberBoxStartHour->text(),   NumberBoxStartMinit->text(),
                                       NumberBoxTotalLength->text(), LblTotalLengthTani->text(),
                                       EditTotalHour->text(),        fileMapNo(provider()),
                                       MemoAddress->text()};
    const route::RoadLengthLines out = route::BuildRoadLengthLines(Route, sheet);
    NumberBoxStartHour->setTextByProgram(out.startHour);
    NumberBoxStartMinit->setTextByProgram(out.startMinute);
    return out.lines;
}

bool TZelmar_MainForm::OutputRoadLength(int Dest, const QString& FileName) {
    const QStringList lines = RoadLengthLines();
    if (Dest == 1)
        return PrintRoadLengthLines(lines);
    if (const platform::WriteError error =
            platform::writeFileAtomically(FileName, route::EncodeRoadLengthFile(lines))) {
        // The table stays unsaved, and the old file (if any) as it was.
        platform::showMessage(this, QStringLiteral("測定結果を保存できませんでした。\r\n") + *error,
                              platform::MessageIcon::Error);
        return false;
    }
    Hozon = true;
    return true;
}

void TZelmar_MainForm::MenuLoadRoadLengthClick() {
    // 1.
    TabControl1->setCurrentWidget(TabItemResult);
    if (!Hozon) {
        const platform::MessageAnswer answer =
            platform::showMessage(this, route::kSaveQuestionMessage.toString(),
                                  platform::MessageIcon::Question, platform::MessageButtons::YesNo);
        if (answer == platform::MessageAnswer::Yes)
            MenuSaveRoadLengthClick(); // loading goes on even when the save is cancelled
        else
            Hozon = true;
    }
    // 2.
    const QString path =
        platform::askOpenFileName(this, QString(), platform::documentsFolder(), fileFilter());
    if (path.isEmpty())
        return;
    Yomikomi = true;
    const auto failed = [this] {
        Yomikomi = false;
        platform::showMessage(this, route::kLoadFailedMessage.toString());
    };
    const std::optional<QByteArray> bytes = route::ReadRoadLengthFile(path);
    if (!bytes)
        return failed();
    QStringList lines = route::SplitFileLines(route::DecodeRoadLengthFile(*bytes));

    // 3. A start line that is no time fails the load before the boxes take anything from it:
    // the start time stays the one the user had.
    const std::optional<route::StartLine> start = route::TakeStartLine(lines);
    if (!start || !start->time)
        return failed();
    // Every leg line is read before anything changes: a file with a bad line leaves the table,
    // the start time and the map as they were.
    {
        QStringList legLines = lines;
        route::TakeMapPart(legLines);
        syncRouteFromRows();
        route::RouteTable trial = Route;
        if (!route::LoadLegLines(trial, legLines).ok)
            return failed();
    }
    NumberBoxStartHour->setTextByProgram(start->hourText);
    NumberBoxStartMinit->setTextByProgram(start->minuteText);
    StartTime = *start->time;
    StartTimeOK = true;

    // 4.
    if (const std::optional<route::MapPart> map = route::TakeMapPart(lines)) {
        const Provider shown = provider();
        const bool toGoogle = map->mapNo == route::kMapNoGoogle && shown == Provider::Yahoo;
        const bool toYahoo = map->mapNo == route::kMapNoYahoo && shown == Provider::Google;
        if (toGoogle || toYahoo) {
            RadioButtonMap->setChecked(true);
            MapLoading = true;
            if (toGoogle)
                RadioButtonGoogleClick();
            else
                RadioButtonYahooClick();
            while (MapLoading && !IsEnding)
                Wait(kMapLoadPollMs);
        }
        if (IsEnding) {
            Yomikomi = false;
            return;
        }
        MemoAddress->setText(map->address);
        // The address search itself, whatever the button's state (it does nothing off the
        // Google and Yahoo pages).
        BtnMoveAddressClick();
        if (IsEnding) {
            Yomikomi = false;
            return;
        }
    }

    // 5.
    syncRouteFromRows();
    const route::LegLinesResult legs = route::LoadLegLines(Route, lines);
    if (!legs.ok)
        return failed(); // the same lines loaded above: the table stays as it was

    // 6.-9. The totals are taken with the units the file gave, before the rows' units are
    // decided again.
    const route::RouteTotals totals =
        route::FinishLoad(Route, legs, Yard, RadioButtonKM->isChecked());
    ShowRouteRows();
    ShowTotals(totals);
    // 10.
    TabControl1->setCurrentWidget(TabItemResult);
    Yomikomi = false;
}

} // namespace zelmar::shell
