// The two clicks on the ends of the map's scale bar: the first shows the scale caption by the
// pointer and keeps the mode group shut until the second, which writes the bar's length into
// the pixel box (whose change sets the scale) and gives the remembered row back.
#include "measure/help_texts.h"
#include "measure/move_length.h"
#include "measure/road_rules.h"
#include "measure/rounding.h"
#include "measure/scale_bar.h"
#include "measure/shukushaku.h"
#include "route/route_table.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/wait.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace zelmar::shell {

void TCanvas2Form::GetShukushakuStartPoint() {
    TZelmar_MainForm* m = main_;
    if (GettingLineLength) {
        GettingLineLength = false;
        ImgCanvasClear();
    }
    GettingShukushaku = true;
    ShukushakuStartPoint = QCursor::pos();
    m->NumberBoxShukushaku_P->setTextByProgram(QStringLiteral("0")); // the scale is 0 meanwhile
    PanelShukushaku2->show();
    PanelLength->hide();
    m->ShowShukushakuCaption(measure::kCaptionMarginsAuto.mx, measure::kCaptionMarginsAuto.my);
    const QPointF xy = mapFromGlobal(QCursor::pos());
    PanelShukushaku2->move(
        measure::ScaleCaptionPlace(xy, PanelShukushaku2->size(), size()).toPoint());
    PanelShukushaku2->raise();
    m->GroupBoxSosa->setEnabled(false); // the mode stays until the second end is clicked
}

void TCanvas2Form::GetShukushakuEndPoint() {
    TZelmar_MainForm* m = main_;
    m->GroupBoxSosa->setEnabled(true);
    GettingShukushaku = false;
    ShukushakuEndPoint = QCursor::pos();
    MoveLength = measure::GetMoveLength(ShukushakuStartPoint, ShukushakuEndPoint);
    m->NumberBoxShukushaku_P->setTextByProgram(QString::number(measure::Round(MoveLength)));
    processPendingEvents();
    if (m->Shukushaku > 0) {
        m->NumberBoxShukushaku_P->setFontColor(Qt::white);
        const int n = m->OldFocusedEditLengthNo;
        const int shudan = n >= 0 && n < kRouteRows ? m->ComboBoxShudan[n]->currentIndex() : -1;
        switch (route::RowAfterScaleBarFor(n, shudan)) {
        case route::RowAfterScaleBar::Focus:
            m->FocusedEditLengthNo = n;
            m->ColorDistanceBoxes();
            m->ShowHelp(measure::HelpClick());
            break;
        case route::RowAfterScaleBar::RestHint:
            // A rest leg takes no distance: no row is the target until the user picks one.
            m->FocusedEditLengthNo = route::kNoRow;
            m->ColorDistanceBoxes();
            m->ShowHelp(measure::HelpRestRow());
            break;
        case route::RowAfterScaleBar::Nothing:
            break;
        }
    }
    MoveLength = 0;
    m->ShowShukushakuCaption(measure::kCaptionMarginsAuto.mx, measure::kCaptionMarginsAuto.my);
}

} // namespace zelmar::shell
