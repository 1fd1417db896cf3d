// "ファイル" → "保存" → "ルート(GPX/KML/GeoJSON)": the legs whose positions are known, written
// for other map programs in the format of the chosen file type. What goes into the file is
// route/route_export.h; this handler asks for the name, writes atomically and tells the user
// which rows had no positions.
#include "platform/atomic_file.h"
#include "platform/documents_folder.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "route/route_export.h"
#include "shell/main_form.h"

#include <QAction>

namespace zelmar::shell {

void TZelmar_MainForm::connectRouteExport() {
    connect(MenuSaveRouteExport, &QAction::triggered, this, [this] { MenuSaveRouteExportClick(); });
}

bool TZelmar_MainForm::MenuSaveRouteExportClick() {
    syncRouteFromRows();
    const route::RouteExportPlan plan = route::PlanRouteExport(Route);
    // Nothing to write: said before any dialog, and no file is touched.
    if (plan.legs.empty()) {
        const QString why =
            plan.rowsWithoutPositions.empty()
                ? route::kRouteExportNothingMessage.toString()
                : route::RouteExportLeftOutMessage(plan.rowsWithoutPositions, false);
        platform::showMessage(this, why, platform::MessageIcon::Information);
        return false;
    }
    int filter = 0;
    const QString path = platform::askSaveFileName(
        this, QString(), platform::documentsFolder(),
        platform::dialogFilter(route::kRouteExportFilter), &filter, route::RouteExportSuffixes());
    if (path.isEmpty())
        return false;
    const QByteArray bytes =
        route::RouteExportBytes(route::RouteExportFormatFor(path, filter), plan.legs);
    if (const platform::WriteError error = platform::writeFileAtomically(path, bytes)) {
        // The old file (if any) stays as it was.
        platform::showMessage(
            this, route::kRouteExportFailedMessage.toString() + QStringLiteral("\r\n") + *error,
            platform::MessageIcon::Error);
        return false;
    }
    if (!plan.rowsWithoutPositions.empty())
        platform::showMessage(this,
                              route::RouteExportLeftOutMessage(plan.rowsWithoutPositions, true),
                              platform::MessageIcon::Information);
    return true;
}

} // namespace zelmar::shell
