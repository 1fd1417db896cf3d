// Printing and the save dialogs on the real windows with a scripted map page, under a real X
// display: the printer panel's "印刷" and "キャンセル" with what they show and print into a PDF
// file, a map print whose picture could not be taken, the resolution set in the printer settings,
// and the question about replacing a file asked about the file that is written; a PDF file that
// cannot be written whole keeps the old one and is not reported sent.
#include "mapview/fake_map_browser.h"
#include "output/print_layout.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/file_faults_common/limited_child.h"
#include "tests/file_faults_common/small_tmpfs.h"
#include "tests/widget_common/test_texts.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

const QString kRouteSent = QStringLiteral("「道路距離測定結果」をプリンターポートへ送信しました。");
const QString kMapSent = QStringLiteral("「地図経路」をプリンターポートへ送信しました。");
const QString kPrintFailed = QStringLiteral("印刷できませんでした。");

TCanvas2Form* canvas() {
    return g_main->Canvas2Form;
}

void choosePrinter(const QString& entry) {
    QComboBox* list = g_main->ComboBoxPrinter;
    list->setCurrentIndex(-1); // a fresh printer object, as choosing it anew gives
    list->setCurrentIndex(list->findText(entry));
}

void choosePdfFile(const QString& path) {
    choosePrinter(output::kPrintToPdfEntry);
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
}

void clickPrint() {
    QTest::mouseClick(g_main->BtnPrint, Qt::LeftButton);
}

// Runs `act` once the modal window that `command` opens is up, inside its event loop.
void whenModal(const std::function<void(QWidget*)>& act) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->deleteLater();
        poll->stop();
        act(modal);
    });
    poll->start();
}

// The words of a PDF page with their boxes, in points from the page's top-left corner.
struct Word {
    double xMin = -1, yMin = -1;
    QString text;
};

QList<Word> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

class PrinterPanel : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        ASSERT_TRUE(dir.isValid());
        qunsetenv("ZELMAR_FILE_ANSWER");
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonGoogle->setChecked(true);
        m->RadioButtonMap->setChecked(true);
        canvas()->Timer1->stop();
        m->MapPrinting = false;
        m->RoadLengthPrinting = false;
        m->PanelSetPrinter->setEnabled(false);
        g_home->clearMessages();
    }
    void TearDown() override {
        qunsetenv("ZELMAR_FILE_ANSWER");
        g_main->RadioButtonMap->setChecked(true);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

TEST_F(PrinterPanel, CancelEndsThePendingCommandAndShowsWhereItCameFrom) {
    TZelmar_MainForm* m = g_main;
    struct Case {
        const char* name;
        QAction* command;
        QRadioButton* mode;
        QWidget* tabAfter;
        bool bannerAfter;
    };
    const Case cases[] = {
        {"route table", m->MenuPrintRoadLength, m->RadioButtonMemo, m->TabItemResult, true},
        {"map in memo mode", m->MenuPrintMap, m->RadioButtonMemo, m->TabItemMain, true},
        {"map in map operation mode", m->MenuPrintMap, m->RadioButtonMap, m->TabItemMain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.mode->setChecked(true);
        canvas()->PanelBlind->hide();
        canvas()->ImgCenterMark->hide();
        c.command->trigger();
        EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemConfig);
        EXPECT_TRUE(m->PanelSetPrinter->isEnabled());

        QTest::mouseClick(m->BtnCancel, Qt::LeftButton);
        EXPECT_EQ(m->TabControl1->currentWidget(), c.tabAfter);
        EXPECT_FALSE(m->PanelSetPrinter->isEnabled());
        EXPECT_FALSE(m->MapPrinting);
        EXPECT_FALSE(m->RoadLengthPrinting);
        if (c.command == m->MenuPrintMap) {
            EXPECT_TRUE(canvas()->ImgCenterMark->isVisible());
            EXPECT_EQ(canvas()->PanelBlind->isVisible(), c.bannerAfter);
        }
    }
    EXPECT_EQ(g_home->readMessages(), QString());
}

TEST_F(PrinterPanel, PrintWithoutAPrinterAsksForOneAndKeepsTheCommand) {
    TZelmar_MainForm* m = g_main;
    m->ComboBoxPrinter->setCurrentIndex(-1);
    m->MenuPrintRoadLength->trigger();
    clickPrint();
    EXPECT_TRUE(
        g_home->readMessages().contains(QStringLiteral("使用するプリンターを選んでください。")));
    EXPECT_TRUE(m->PanelSetPrinter->isEnabled());
    EXPECT_TRUE(m->RoadLengthPrinting);
}

TEST_F(PrinterPanel, PrintSendsTheChosenThingIntoThePdfFileAndEndsTheCommand) {
    TZelmar_MainForm* m = g_main;
    // The route table: the result tab, its lines in the file named without its extension.
    choosePdfFile(path("route"));
    m->MenuPrintRoadLength->trigger();
    clickPrint();
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemResult);
    EXPECT_TRUE(QFile::exists(path("route.pdf")));
    EXPECT_TRUE(g_home->readMessages().contains(kRouteSent));
    EXPECT_FALSE(m->RoadLengthPrinting);
    EXPECT_FALSE(m->PanelSetPrinter->isEnabled());

    // The map in memo mode on the Google page: the covers come back as after saving the map
    // picture (the banner and the square at the bottom right), and the centre mark.
    g_home->clearMessages();
    m->RadioButtonMemo->setChecked(true);
    choosePdfFile(path("map.pdf"));
    m->MenuPrintMap->trigger();
    clickPrint();
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemMain);
    EXPECT_TRUE(QFile::exists(path("map.pdf")));
    EXPECT_TRUE(g_home->readMessages().contains(kMapSent));
    EXPECT_FALSE(m->MapPrinting);
    EXPECT_FALSE(m->PanelSetPrinter->isEnabled());
    EXPECT_TRUE(canvas()->PanelBlind->isVisible());
    EXPECT_TRUE(canvas()->PanelBlind2->isVisible());
    EXPECT_FALSE(canvas()->PanelBlind3->isVisible());
    EXPECT_TRUE(canvas()->ImgCenterMark->isVisible());
}

// A map print whose picture cannot be taken (a map area with no width) ends as a failed print:
// the next "印刷" does not print the route table, which the user never asked for.
TEST_F(PrinterPanel, MapPrintWithoutAPictureEndsTheCommand) {
    TZelmar_MainForm* m = g_main;
    const QSize browser = m->PanelWebBrowser->size();
    choosePdfFile(path("map.pdf"));
    m->MenuPrintMap->trigger();
    // The overlay takes the map area's size when it comes back with the map tab.
    m->PanelWebBrowser->resize(0, browser.height());
    clickPrint();
    m->PanelWebBrowser->resize(browser);
    m->FitOverlayToBrowser();
    const QString messages = g_home->readMessages();
    EXPECT_TRUE(messages.contains(kPrintFailed)) << messages.toStdString();
    EXPECT_FALSE(QFile::exists(path("map.pdf")));
    EXPECT_FALSE(m->MapPrinting);
    EXPECT_FALSE(m->PanelSetPrinter->isEnabled());

    g_home->clearMessages();
    choosePdfFile(path("route.pdf"));
    clickPrint();
    EXPECT_FALSE(g_home->readMessages().contains(kRouteSent));
    EXPECT_FALSE(QFile::exists(path("route.pdf")));
}

// The full disk: an 8-byte keep.pdf became 0 bytes, a map print left a cut 4096-byte
// file, and both were reported sent. A write stopped part way (at the file-size limit, for any
// user; on a real full disk as root) now keeps the old file byte for byte, leaves no temporary
// file, and says why instead of "sent"; with room again the same print writes a whole PDF.
TEST_F(PrinterPanel, APdfFileThatCannotBeWrittenWholeKeepsTheOldFileAndIsNotSent) {
    TZelmar_MainForm* m = g_main;
    struct Row {
        const char* name;
        bool map; // the map picture, else the route table
        bool fullDisk;
        QString reason;
    };
    const Row rows[] = {
        {"route table at the file-size limit", false, false,
         QStringLiteral("ファイルが大きすぎて保存できません。")},
        {"map at the file-size limit", true, false,
         QStringLiteral("ファイルが大きすぎて保存できません。")},
        {"route table on a full disk", false, true,
         QStringLiteral("ディスクの空き容量が足りません。")},
    };
    const QByteArray old("%PDF-old");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<file_faults::SmallTmpfs> disk;
        QString folder = dir.path();
        if (row.fullDisk) {
            disk = std::make_unique<file_faults::SmallTmpfs>(64);
            if (!disk->mounted()) {
                std::printf("skipped \"%s\": %s\n", row.name, qPrintable(disk->whyNot()));
                continue;
            }
            folder = disk->path();
        }
        const QString keep = folder + QStringLiteral("/keep.pdf");
        ASSERT_TRUE(file_faults::putFile(keep, old));
        g_home->clearMessages();
        choosePdfFile(keep);
        (row.map ? m->MenuPrintMap : m->MenuPrintRoadLength)->trigger();
        {
            std::unique_ptr<file_faults::FileSizeLimit> limit;
            if (row.fullDisk)
                disk->fill();
            else
                limit = std::make_unique<file_faults::FileSizeLimit>(2048);
            clickPrint();
        }
        if (row.fullDisk)
            disk->unfill();
        const QString messages = g_home->readMessages();
        EXPECT_TRUE(messages.contains(kPrintFailed + QStringLiteral("\\n") + row.reason +
                                      QStringLiteral("\\nファイル: ") + keep))
            << messages.toStdString();
        EXPECT_FALSE(messages.contains(row.map ? kMapSent : kRouteSent));
        EXPECT_EQ(file_faults::fileBytes(keep), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("keep.pdf")}));
        EXPECT_FALSE(m->MapPrinting);
        EXPECT_FALSE(m->PanelSetPrinter->isEnabled());

        // Room again: the same print is whole and sent.
        g_home->clearMessages();
        (row.map ? m->MenuPrintMap : m->MenuPrintRoadLength)->trigger();
        clickPrint();
        EXPECT_TRUE(g_home->readMessages().contains(row.map ? kMapSent : kRouteSent));
        const QByteArray pdf = file_faults::fileBytes(keep);
        EXPECT_GT(pdf.size(), 2048) << "larger than the limit it met";
        EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));
        if (!row.map)
            EXPECT_FALSE(pdfWords(keep).isEmpty()) << "the route table reads back";
    }
}

// The resolution set in the printer settings stays, and the lines land where they land at the
// 600 dots per inch the layout is given in.
TEST_F(PrinterPanel, ResolutionFromThePrinterSettingsIsKeptAndTheLinesStayInPlace) {
    TZelmar_MainForm* m = g_main;
    QList<Word> reference;
    for (const int dpi : {600, 300, 1200}) {
        SCOPED_TRACE(dpi);
        const QString pdf = path("route-%1.pdf").arg(dpi);
        choosePdfFile(pdf);
        m->MenuPrintRoadLength->trigger();
        whenModal([dpi](QWidget* modal) {
            auto* setup = qobject_cast<QPageSetupDialog*>(modal);
            ASSERT_NE(setup, nullptr);
            setup->printer()->setResolution(dpi); // as the printer's own settings set it
            setup->accept();
        });
        QTest::mouseClick(m->BtnSetPrinter, Qt::LeftButton);
        ASSERT_TRUE(m->ADeviceMode);
        EXPECT_EQ(m->ADeviceMode->resolution(), dpi);

        clickPrint();
        ASSERT_TRUE(g_home->readMessages().contains(kRouteSent));
        const QList<Word> words = pdfWords(pdf);
        ASSERT_FALSE(words.isEmpty());
        if (reference.isEmpty()) {
            reference = words;
            continue;
        }
        ASSERT_EQ(words.size(), reference.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].text, reference[i].text);
            EXPECT_NEAR(words[i].xMin, reference[i].xMin, 0.5) << words[i].text.toStdString();
            EXPECT_NEAR(words[i].yMin, reference[i].yMin, 0.5) << words[i].text.toStdString();
        }
    }
}

// The name typed without its extension gets it before the dialog looks for the file, so the
// question about replacing it comes, and is about the file that would be replaced.
TEST_F(PrinterPanel, SaveDialogsAskAboutTheFileWithItsExtension) {
    TZelmar_MainForm* m = g_main;
    m->RadioButtonMemo->setChecked(true);
    struct Case {
        const char* name;
        QAction* command;
        int filterSteps; // presses of the down arrow on the file types
        const char* typed;
        const char* existing;
    };
    const Case cases[] = {
        {"memo state", m->MenuSaveMemo, 0, "trip", "trip.png"},
        {"map picture as JPEG", m->MenuSaveMap, 3, "map", "map.jpg"},
        {"map picture as PNG", m->MenuSaveMap, 2, "shot", "shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString existing = path(c.existing);
        {
            QFile old(existing);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QString question;
        const QString typed = path(c.typed);
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < c.filterSteps; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            // The question (when it comes) is answered "no", which leaves the dialog open.
            whenModal([&](QWidget* box) {
                if (auto* ask = qobject_cast<QMessageBox*>(box)) {
                    question = ask->text();
                    ask->button(QMessageBox::No)->click();
                }
            });
            static_cast<QDialog*>(dialog)->accept(); // "保存"
            if (dialog->isVisible())
                dialog->reject();
        });
        c.command->trigger();
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.existing))) << question.toStdString();
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        EXPECT_FALSE(QFile::exists(typed));
        EXPECT_FALSE(QFile::exists(path("Memo.ini")));
    }
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.pageScale = QStringLiteral("ZoomLevel:15;roadmap D = 200");
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
