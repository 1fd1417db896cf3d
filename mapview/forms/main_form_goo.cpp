// Where the goo map stands: its coordinate text, the position read back from the shown page
// (now_url or the page source) and the diagnostic copy of the page source.
#include "mapview/center_address.h"
#include "mapview/goo_coordinates.h"
#include "mapview/goo_url.h"
#include "mapview/map_browser.h"
#include "mapview/providers.h"
#include "mapview/source_lines.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "shell/main_form.h"

#include <QLabel>
#include <QLineEdit>

namespace zelmar::shell {

namespace {

// The page source as the diagnostic file: one line per source line, CR LF, UTF-8, all or nothing.
platform::WriteError writeSourceFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (line + QStringLiteral("\r\n")).toUtf8();
    return platform::writeFileAtomically(path, bytes);
}
} // namespace

QString TZelmar_MainForm::GetGooLatLngText(bool IsLat, const QString& Degrees) const {
    return mapview::GetGooLatLngText(IsLat, Degrees);
}

void TZelmar_MainForm::SetCurrentGooLatLng(bool IsLat, const QString& GooText) {
    const std::optional<QString> degrees = mapview::GooLatLngDegreesText(IsLat, GooText);
    if (!degrees)
        return;
    (IsLat ? CurrentGooLat : CurrentGooLng) = *degrees;
}

QString TZelmar_MainForm::GetGooNow_URL(bool NeedSave) {
    const QStringList lines =
        WebBrowser1 ? mapview::SourceLines(WebBrowser1->GetHTMLSource()) : QStringList();
    const QString nowUrl =
        WebBrowser1 ? WebBrowser1->GetTagValue(QStringLiteral("now_url"), QStringLiteral("value"))
                    : QString();
    mapview::GooNowState state{CurrentGooLat, CurrentGooLng, CurrentGooZoom, OldGooURL,
                               OldGooURLText};
    const mapview::GooNowResult result =
        mapview::GetGooNowURL(state, lines, nowUrl, settings.gooBaseURL, TrackBar[0].Value);
    CurrentGooLat = state.CurrentGooLat;
    CurrentGooLng = state.CurrentGooLng;
    CurrentGooZoom = state.CurrentGooZoom;
    OldGooURLText = state.OldGooURLText;

    if (!result.positionRead) {
        LblCenterAddress->setText(mapview::kCenterLabel.toString());
        if (NeedSave)
            platform::showMessage(this, mapview::kGooURLNotFoundMessage.toString());
    } else if (NeedSave) {
        platform::showMessage(this, mapview::GooNowSummary(result.url, state));
        if (const auto error =
                writeSourceFile(DataFolda + QStringLiteral("/HTMLSource.txt"), lines))
            platform::showMessage(this, QStringLiteral("HTMLSource.txtを保存できませんでした。\n") +
                                            *error);
    }
    return result.url;
}

} // namespace zelmar::shell
