// The overlay's timer keeps the URL box and the zoom slider in step with the goo site.
#include "mapview/providers.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelmar::shell {

void TCanvas2Form::ShowGooURLAndZoom() {
    TZelmar_MainForm* m = main_;
    if (m->provider() != Provider::Goo || m->MapLoading || TrackBarChangedByWheel)
        return;
    // 1.
    const QString url = m->GetGooNow_URL(false);
    m->EditURL->setText(url.isEmpty() ? m->settings.gooBaseURL : url);
    m->OldGooURL = url;
    // 2.
    const int z = m->CurrentGooZoom;
    TTrackBarItem& t = m->TrackBar[0];
    if (z >= mapview::kGooZoomMin && z <= mapview::kGooZoomMax && !m->TrackBarZoomFocused &&
        t.Value != z + mapview::kGoogleToGooZoomOffset) {
        t.setZoomValue(z + mapview::kGoogleToGooZoomOffset);
    }
}

} // namespace zelmar::shell
