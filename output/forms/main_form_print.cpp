// The printer panel of the settings tab: a print command waits there for the printer (one of the
// system's CUPS printers, or a PDF file), its settings, and "印刷" or "キャンセル".
#include "mapview/map_browser.h"
#include "output/pdf_document.h"
#include "output/print_layout.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zelmar::shell {
namespace {

const QString kPrintFailed = QStringLiteral("印刷できませんでした。");
const QString kChoosePrinter = QStringLiteral("使用するプリンターを選んでください。");

} // namespace

void TZelmar_MainForm::connectOutput() {
    connect(MenuSaveMap, &QAction::triggered, this, &TZelmar_MainForm::MenuSaveMapClick);
    connect(MenuPrintMap, &QAction::triggered, this, &TZelmar_MainForm::MenuPrintMapClick);
    connect(MenuPrintRoadLength, &QAction::triggered, this,
            &TZelmar_MainForm::MenuPrintRoadLengthClick);
    connect(ComboBoxPrinter, &QComboBox::currentIndexChanged, this,
            &TZelmar_MainForm::ComboBoxPrinterChange);
    connect(BtnSetPrinter, &QPushButton::clicked, this, &TZelmar_MainForm::BtnSetPrinterClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TZelmar_MainForm::BtnPrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TZelmar_MainForm::BtnCancelClick);
}

void TZelmar_MainForm::FillPrinterList() {
    ComboBoxPrinter->clear();
    ComboBoxPrinter->addItems(QPrinterInfo::availablePrinterNames());
    ComboBoxPrinter->addItem(output::kPrintToPdfEntry);
    ComboBoxPrinter->setCurrentIndex(-1);
}

void TZelmar_MainForm::MenuPrintMapClick() {
    MapPrinting = true;
    OpenPrinterPanel();
}

void TZelmar_MainForm::MenuPrintRoadLengthClick() {
    RoadLengthPrinting = true;
    OpenPrinterPanel();
}

void TZelmar_MainForm::OpenPrinterPanel() {
    Canvas2Form->activateWindow();
    activateWindow();
    TabControl1->setCurrentWidget(TabItemConfig);
    PanelSetPrinter->setEnabled(true);
    PanelSetPrinter->setFocus();
}

void TZelmar_MainForm::ComboBoxPrinterChange() {
    const QString name = ComboBoxPrinter->currentText();
    if (ComboBoxPrinter->currentIndex() < 0) {
        ADeviceMode.reset();
        ADevice.clear();
        return;
    }
    // A fresh printer object: the driver's defaults, not what the last printer was set to.
    if (name == output::kPrintToPdfEntry) {
        ADeviceMode = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ADeviceMode->setOutputFormat(QPrinter::PdfFormat);
        ADevice.clear();
    } else {
        ADeviceMode =
            std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        ADevice = name;
    }
    ADeviceMode->setResolution(output::kPrinterDotsPerInch);
}

void TZelmar_MainForm::BtnSetPrinterClick() {
    if (!ADeviceMode) {
        platform::showMessage(this, kChoosePrinter);
        return;
    }
    // The page and printer properties edit the kept printer object in place, its resolution
    // too: the layout follows it.
    QPageSetupDialog dialog(ADeviceMode.get(), this);
    dialog.exec();
}

bool TZelmar_MainForm::PreparePrintDestination() {
    if (!ADeviceMode) {
        platform::showMessage(this, kChoosePrinter);
        return false;
    }
    if (ADeviceMode->outputFormat() != QPrinter::PdfFormat)
        return true;
    const QString file = platform::askSaveFileName(this, QString(), DataFolda,
                                                   platform::dialogFilter(output::kPdfFilter),
                                                   nullptr, {QStringLiteral("pdf")});
    if (file.isEmpty())
        return false;
    PrintFileName = file;
    return true;
}

void TZelmar_MainForm::BtnPrintClick() {
    if (!PreparePrintDestination())
        return;
    // 1. The route table.
    if (!MapPrinting) {
        TabControl1->setCurrentWidget(TabItemResult);
        OutputRoadLength(1);
        RoadLengthPrinting = false;
        return;
    }
    // 2-4. The map picture.
    TabControl1->setCurrentWidget(TabItemMain);
    if (!TakeCoversOffForCapture())
        return;
    CaptureMapImage(1, QString());
    MapPrinting = false;
    PutCoversBackAfterCapture();
}

void TZelmar_MainForm::BtnCancelClick() {
    if (MapPrinting) {
        TabControl1->setCurrentWidget(TabItemMain);
        if (provider() == Provider::Google) {
            Canvas2Form->ImgCenterMark->show();
            if (!mapOperationMode())
                Canvas2Form->PanelBlind->show();
        } else if (provider() == Provider::Yahoo) {
            WebBrowser1->CallJS(QStringLiteral("AddCenterMark"));
            if (!mapOperationMode())
                Canvas2Form->PanelBlind->show();
        }
    } else {
        TabControl1->setCurrentWidget(TabItemResult);
    }
    MapPrinting = false;
    RoadLengthPrinting = false;
    PanelSetPrinter->setEnabled(false);
}

bool TZelmar_MainForm::RunPrintJob(const QString& title, const QString& sentMessage,
                                   const std::function<void(QPainter&, QSize page)>& paint) {
    bool ok = false;
    QString reason;
    if (ADeviceMode && ADeviceMode->outputFormat() == QPrinter::PdfFormat) {
        // A printer writing into the file itself ends "well" after writes that failed (a full
        // disk) and leaves a cut file under the user's name: the document is made in memory and
        // saved whole, or the old file stays.
        const QPrinter& printer = *ADeviceMode;
        const QByteArray pdf =
            output::paintPdfDocument(printer.pageLayout(), printer.resolution(), title, paint);
        if (!pdf.isEmpty()) {
            const platform::WriteError error = platform::writeFileAtomically(PrintFileName, pdf);
            ok = !error;
            if (error)
                reason = *error;
        }
    } else if (ADeviceMode) {
        QPrinter& printer = *ADeviceMode;
        printer.setDocName(title);
        QPainter painter;
        if (painter.begin(&printer)) {
            const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
            paint(painter, page);
            ok = painter.end();
        }
        if (!ok)
            printer.abort();
    }
    if (!ok) {
        EndFailedPrint(reason);
        return false;
    }
    // Sent is said once the job has gone to the printer or the file stands whole. The overlay is
    // a child of this window: no always-on-top layer to leave for the box.
    platform::showMessage(this, sentMessage);
    PanelSetPrinter->setEnabled(false);
    return true;
}

void TZelmar_MainForm::EndFailedPrint(const QString& reason) {
    platform::showMessage(this, reason.isEmpty() ? kPrintFailed
                                                 : kPrintFailed + QLatin1Char('\n') + reason);
    PanelSetPrinter->setEnabled(false);
}

bool TZelmar_MainForm::PrintRoadLengthLines(const QStringList& lines) {
    return RunPrintJob(QStringLiteral("道路距離測定結果-ゼルマー2"),
                       QStringLiteral("「道路距離測定結果」をプリンターポートへ送信しました。"),
                       [&lines](QPainter& p, QSize) { output::paintRouteLines(p, lines); });
}

bool TZelmar_MainForm::PrintMapPicture(const QImage& picture) {
    return RunPrintJob(
        QStringLiteral("地図経路-ゼルマー2"),
        QStringLiteral("「地図経路」をプリンターポートへ送信しました。"),
        [&picture](QPainter& p, QSize page) { output::paintMapPicture(p, picture, page); });
}

} // namespace zelmar::shell
