// ZELMAR_DUMP_STATE=<file>: for automation, the program writes a small text file with the route
// table, the measuring state and the screen rectangles of the controls a test drives. It is
// written once the window is first shown, after every finished leg, whenever what it says
// changes (looked at four times a second) and when the program ends.
// Format: "[Section]" lines and "Key=Value" lines, UTF-8; several values are tab-separated.
//   [Rows]      <row>=<distance box>\t<unit label>\t<time>\t<arrival>\t<metres>\t<mode index>
//               \t<leg name>
//   [Table]     FocusedEditLengthNo, SelectedNo, Shukushaku, OldZoom, Centre (<lat>,<lng>: the
//               map centre as the page last told it), TotalLength, TotalUnit, TotalHour,
//               StartTime (the two start boxes as <hour>:<minute>)
//   [Trace]     <row>=<lat>,<lon> <lat>,<lon> ... the positions of a leg traced on our own pages
//               (rows without positions are left out), in degrees with nine decimals
//   [Overlay]   Mode (Map, Sokutei or Memo: the operation mode), GettingRoadLength, Pause,
//               PauseCount, RoadLength, GentenPos, EditMemoText (the entry box's text), RootBTM
//               (w x h)
//   [Scale]     M, Unit, P (the scale boxes), Caption and CaptionShown (the overlay's scale
//               caption), GettingShukushaku
//   [Line]      Length and LengthShown (the overlay's length label), HideShown ("消す"),
//               GettingLineLength
//   [Controls]  <objectName>=<x>,<y>,<w>,<h> on the screen; Tab<i> for the tabs, MenuOkiniiri for
//               the favourites menu's title
#include "platform/atomic_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace zelmar::shell {

namespace {

QString rectText(const QWidget* w) {
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

QString number(long double v) {
    return QString::number(static_cast<double>(v), 'g', 15);
}

QString dumpText(const TZelmar_MainForm* m) {
    QString t;
    t += QStringLiteral("[Rows]\n");
    for (int i = 0; i < kRouteRows; ++i) {
        t += QStringLiteral("%1=%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                 .arg(i)
                 .arg(m->NumberBoxLength[i]->text(), m->LblLengthTani[i]->text(),
                      m->EditHour[i]->text(), m->EditArriveTime[i]->text(),
                      number(m->KakuteiRoadLength[i]))
                 .arg(m->ComboBoxShudan[i]->currentIndex())
                 .arg(m->MemoPoint[i]->text());
    }
    t += QStringLiteral("[Table]\n");
    t += QStringLiteral("FocusedEditLengthNo=%1\n").arg(m->FocusedEditLengthNo);
    t += QStringLiteral("SelectedNo=%1\n").arg(m->SelectedNo);
    t += QStringLiteral("Shukushaku=%1\n").arg(number(m->Shukushaku));
    t += QStringLiteral("OldZoom=%1\n").arg(m->OldZoom);
    t += QStringLiteral("Centre=%1,%2\n").arg(m->OldLat, m->OldLng);
    t += QStringLiteral("TotalLength=%1\n").arg(m->NumberBoxTotalLength->text());
    t += QStringLiteral("TotalUnit=%1\n").arg(m->LblTotalLengthTani->text());
    t += QStringLiteral("TotalHour=%1\n").arg(m->EditTotalHour->text());
    t += QStringLiteral("StartTime=%1:%2\n")
             .arg(m->NumberBoxStartHour->text(), m->NumberBoxStartMinit->text());
    t += QStringLiteral("[Trace]\n");
    for (int i = 0; i < kRouteRows; ++i) {
        const route::LegTrace& trace = m->Route.Trace[i];
        if (trace.empty())
            continue;
        QStringList points;
        points.reserve(static_cast<qsizetype>(trace.size()));
        for (const route::GeoPoint& p : trace)
            points << QString::number(p.lat, 'f', 9) + QLatin1Char(',') +
                          QString::number(p.lon, 'f', 9);
        t += QString::number(i) + QLatin1Char('=') + points.join(QLatin1Char(' ')) +
             QLatin1Char('\n');
    }
    if (const TCanvas2Form* c = m->Canvas2Form) {
        t += QStringLiteral("[Overlay]\n");
        t += QStringLiteral("Mode=%1\n")
                 .arg(m->RadioButtonSokutei->isChecked() ? QStringLiteral("Sokutei")
                      : m->RadioButtonMemo->isChecked()  ? QStringLiteral("Memo")
                                                         : QStringLiteral("Map"));
        t += QStringLiteral("GettingRoadLength=%1\n").arg(c->GettingRoadLength ? 1 : 0);
        t += QStringLiteral("Pause=%1\n").arg(c->Pause ? 1 : 0);
        t += QStringLiteral("PauseCount=%1\n").arg(c->PauseCount);
        t += QStringLiteral("RoadLength=%1\n").arg(number(c->RoadLength));
        const overlay::OverlayBitmaps& b = c->Bitmaps;
        t += QStringLiteral("GentenPos=%1,%2\n").arg(b.GentenPos.x()).arg(b.GentenPos.y());
        t += QStringLiteral("EditMemoText=%1\n").arg(c->EditMemoText->text());
        t += QStringLiteral("RootBTM=%1\n")
                 .arg(b.RootBTM.isNull()
                          ? QString()
                          : QStringLiteral("%1x%2").arg(b.RootBTM.width()).arg(b.RootBTM.height()));
    }
    if (const TCanvas2Form* c = m->Canvas2Form) {
        t += QStringLiteral("[Scale]\n");
        t += QStringLiteral("M=%1\n").arg(m->NumberBoxShukushaku_M->text());
        t += QStringLiteral("Unit=%1\n")
                 .arg(m->RadioButtonKM->isChecked() ? QStringLiteral("Km") : QStringLiteral("m"));
        t += QStringLiteral("P=%1\n").arg(m->NumberBoxShukushaku_P->text());
        t += QStringLiteral("Caption=%1\n").arg(c->LblShukushaku->text());
        t += QStringLiteral("CaptionShown=%1\n").arg(c->PanelShukushaku2->isVisible() ? 1 : 0);
        t += QStringLiteral("GettingShukushaku=%1\n").arg(c->GettingShukushaku ? 1 : 0);
        t += QStringLiteral("[Line]\n");
        t += QStringLiteral("Length=%1\n").arg(c->LblLength->text());
        t += QStringLiteral("LengthShown=%1\n").arg(c->PanelLength->isVisible() ? 1 : 0);
        t += QStringLiteral("HideShown=%1\n").arg(c->BtnHide->isVisible() ? 1 : 0);
        t += QStringLiteral("GettingLineLength=%1\n").arg(c->GettingLineLength ? 1 : 0);
    }
    t += QStringLiteral("[Controls]\n");
    const QList<const QWidget*> controls{
        m->RadioButtonMap, m->RadioButtonSokutei, m->RadioButtonMemo, m->RadioButtonRoad,
        m->NumberBoxLength[0], m->NumberBoxLength[1], m->ComboBoxShudan[0], m->ComboBoxShudan[1],
        m->PanelWebBrowser, m->ComboBoxPrinter, m->BtnPrint, m->CheckBoxMemoText, m->BtnSetFont,
        // the memo tools
        m->RadioButtonMemoFree, m->RadioButtonMemoLine, m->RadioButtonSingleArrow,
        m->RadioButtonBothArrow, m->RadioButtonMemoEllipse, m->RadioButtonMemoRectangle,
        m->CheckBoxKeshigomu, m->CheckBoxFill, m->CheckBoxMarker,
        // trips and the favourites editor
        m->BtnTripJP, m->BtnTrip, m->ComboBoxOkiniiri, m->EditOkiniiriItemName,
        m->BtnOkiniiriChangeName, m->BtnOkiniiriDeleteItem,
        // providers, straight line and the scale boxes
        m->RadioButtonYahoo, m->RadioButtonOther, m->RadioButtonLine, m->EditURL,
        m->NumberBoxShukushaku_M, m->NumberBoxShukushaku_P, m->RadioButtonKM, m->RadioButtonM,
        // route table editing
        m->MemoPoint[0], m->MemoPoint[1], m->BtnAllClear};
    for (const QWidget* w : controls)
        t += w->objectName() + QLatin1Char('=') + rectText(w) + QLatin1Char('\n');
    if (const TCanvas2Form* c = m->Canvas2Form) {
        for (const QWidget* w : {static_cast<const QWidget*>(c->ImgCanvas),
                                 static_cast<const QWidget*>(c->PanelLength),
                                 static_cast<const QWidget*>(c->PanelShukushaku2),
                                 static_cast<const QWidget*>(c->BtnHide)})
            t += w->objectName() + QLatin1Char('=') + rectText(w) + QLatin1Char('\n');
    }
    // The favourites menu's title in the menu bar.
    const QRect menu = m->MainMenu1->actionGeometry(m->MenuOkiniiri->menuAction());
    const QPoint menuAt = m->MainMenu1->mapToGlobal(menu.topLeft());
    t += QStringLiteral("MenuOkiniiri=%1,%2,%3,%4\n")
             .arg(menuAt.x())
             .arg(menuAt.y())
             .arg(menu.width())
             .arg(menu.height());
    const QTabBar* bar = m->TabControl1->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        const QPoint p = bar->mapToGlobal(r.topLeft());
        t += QStringLiteral("Tab%1=%2,%3,%4,%5\n")
                 .arg(i)
                 .arg(p.x())
                 .arg(p.y())
                 .arg(r.width())
                 .arg(r.height());
    }
    return t;
}

// A dump that cannot be written is skipped: the reader keeps the last whole one.
void writeText(const QString& path, const QString& t) {
    platform::writeFileAtomically(path, t.toUtf8());
}

void writeDump(const TZelmar_MainForm* m, const QString& path) {
    writeText(path, dumpText(m));
}

} // namespace

void TZelmar_MainForm::setUpStateDump() {
    const QString path = qEnvironmentVariable("ZELMAR_DUMP_STATE");
    if (path.isEmpty())
        return;
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this, path] { writeDump(this, path); });
    // Once the first showing is over (start-up ends with it).
    auto* firstShow = new QTimer(this);
    firstShow->setInterval(50);
    connect(firstShow, &QTimer::timeout, this, [this, path, firstShow] {
        if (IsStart || !isVisible() || MapLoading)
            return;
        firstShow->stop();
        firstShow->deleteLater();
        writeDump(this, path);
        // From then on, whenever what the file says changes.
        auto* follow = new QTimer(this);
        follow->setInterval(250);
        connect(follow, &QTimer::timeout, this, [this, path, last = QString()]() mutable {
            QString t = dumpText(this);
            if (t == last)
                return;
            writeText(path, t);
            last = std::move(t);
        });
        follow->start();
    });
    firstShow->start();
    // After every finished leg the distance box of that row changes.
    for (int i = 0; i < kRouteRows; ++i)
        connect(NumberBoxLength[i], &TNumberBox::Change, this, [this, path] {
            QTimer::singleShot(0, this, [this, path] { writeDump(this, path); });
        });
}

} // namespace zelmar::shell
