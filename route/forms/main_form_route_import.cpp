// "ファイル" → "読み込み" → "ルート(GPX/KML/GeoJSON)": a track recorded elsewhere opened into the
// route table and drawn on our map pages as page lines, which follow every drag and zoom by
// themselves. Reading the file is route/route_import.h; this handler asks, shows and draws.
#include "mapview/map_browser.h"
#include "platform/documents_folder.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "route/road_length_file.h"
#include "route/route_import.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"

#include <QAction>
#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRadioButton>
#include <QTimer>

namespace zelmar::shell {

namespace {

// [[lat, lng], ...] as the page's line function takes it.
QString pointsJson(const route::LegTrace& points) {
    QJsonArray out;
    for (const route::GeoPoint& p : route::DrawnLine(points))
        out.append(QJsonArray{p.lat, p.lon});
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

// Pause between two looks at IsStart and MapLoading while a file waits to be opened.
constexpr int kReadyPollMs = 100;

} // namespace

void TZelmar_MainForm::connectRouteImport() {
    connect(MenuLoadRouteImport, &QAction::triggered, this,
            &TZelmar_MainForm::MenuLoadRouteImportClick);
}

void TZelmar_MainForm::MenuLoadRouteImportClick() {
    askToSaveBeforeRouteImport();
    const QString path =
        platform::askOpenFileName(this, QString(), platform::documentsFolder(),
                                  platform::dialogFilter(route::kRouteImportFilter.toString()));
    if (path.isEmpty())
        return;
    OpenRouteFile(path);
}

// Puts itself off until neither IsStart nor MapLoading is set, with no limit on the tries;
// IsEnding drops the file for good. The path is captured by value because the caller's string may
// be gone when the timer fires, and the timer is tied to the form so that it does not fire after
// the form is destroyed.
void TZelmar_MainForm::OpenRouteFileWhenReady(const QString& path) {
    if (IsEnding)
        return;
    if (IsStart || MapLoading) {
        QTimer::singleShot(kReadyPollMs, this, [this, path] { OpenRouteFileWhenReady(path); });
        return;
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    askToSaveBeforeRouteImport();
    OpenRouteFile(path);
}

// Hozon is false while the table holds unsaved changes. "No" sets it, so the edits just given up
// are not asked about again.
void TZelmar_MainForm::askToSaveBeforeRouteImport() {
    if (!Hozon) {
        const platform::MessageAnswer answer =
            platform::showMessage(this, route::kSaveQuestionMessage.toString(),
                                  platform::MessageIcon::Question, platform::MessageButtons::YesNo);
        if (answer == platform::MessageAnswer::Yes)
            MenuSaveRoadLengthClick(); // opening goes on even when the save is cancelled
        else
            Hozon = true;
    }
}

bool TZelmar_MainForm::OpenRouteFile(const QString& path) {
    // The file is read before the table or the lines are touched, so one that cannot be read
    // leaves the old route standing.
    const route::RouteImportResult read = route::ReadRouteFile(path);
    if (!read.ok()) {
        platform::showMessage(this, read.error, platform::MessageIcon::Warning);
        return false;
    }
    syncRouteFromRows();
    ClearRouteLine(-1);
    route::PutRouteIntoTable(Route, read.route, Yard, RadioButtonKM->isChecked());
    // The boxes must be redrawn before GetTotal, which starts by copying them back into Route; in
    // the other order the old texts would overwrite the imported legs.
    ShowRouteRows();
    GetTotal();

    const Provider shown = provider();
    if (shown == Provider::Google || shown == Provider::Yahoo) {
        const QString colour = QColor::fromRgb(ColorPanelMemo->Color()).name(QColor::HexRgb);
        for (std::size_t i = 0; i < read.route.legs.size(); ++i)
            WebBrowser1->CallJS(
                QStringLiteral("ShowRouteLine"),
                {static_cast<int>(i) + 1, pointsJson(read.route.legs[i].points), colour});
        WebBrowser1->CallJS(QStringLiteral("FitRouteLines"));
    } else {
        platform::showMessage(this, route::kRouteImportNoLinesMessage.toString(),
                              platform::MessageIcon::Information);
    }
    const QString notes = route::RouteImportNotes(read.route, path);
    if (!notes.isEmpty())
        platform::showMessage(this, notes, platform::MessageIcon::Information);
    return true;
}

// n is a table row, or negative for all lines. Row 0 goes to the page as 1, row 4 as 5, and -1 as
// 0. With other providers nothing is called, as OpenRouteFile draws no lines there.
void TZelmar_MainForm::ClearRouteLine(int n) {
    const Provider shown = provider();
    if (shown != Provider::Google && shown != Provider::Yahoo)
        return;
    WebBrowser1->CallJS(QStringLiteral("ClearRouteLine"), {n < 0 ? 0 : n + 1});
}

} // namespace zelmar::shell
