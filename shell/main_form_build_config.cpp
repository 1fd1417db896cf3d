// The general settings tab and the main menu.
#include "shell/form_builder.h"
#include "shell/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelmar::shell {

// Builds two parts of the main window in code: a settings tab whose controls sit at fixed
// coordinates inside a scrollable page, and the menu bar with its nested menus. Both methods store
// what they create in form members and give the widgets and actions object names matching those
// members. The tab method needs TabControl1 to exist already, and it hands over to
// connectSettingsTab only after its controls are in place. The menu method attaches handlers to
// just the two help actions.
void TZelmar_MainForm::buildConfigTab() {
    // Created without a parent because addTab reparents it, after which the tab widget owns it and
    // deletes it.
    TabItemConfig = new QWidget;
    TabItemConfig->setObjectName(QStringLiteral("TabItemConfig"));
    TabControl1->addTab(TabItemConfig, QStringLiteral("一般設定"));
    ScrollBoxConfig = new QScrollArea(TabItemConfig);
    ScrollBoxConfig->setObjectName(QStringLiteral("ScrollBoxConfig"));
    ScrollBoxConfig->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ConfigPage"));
    // The scroll area is left at its default of not resizing its widget, so this size stays fixed
    // and scroll bars appear when the tab is smaller. The height must cover the lowest control:
    // the printer panel ends at 460 + 96 = 556, leaving 32 pixels below it. Controls added further
    // down need a larger value here.
    page->resize(720, 588);
    ScrollBoxConfig->setWidget(page);
    // This layout belongs to the tab, not the page: it stretches only the scroll area to the tab's
    // edges, while the controls inside keep their absolute positions.
    auto* fill = new QVBoxLayout(TabItemConfig);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(ScrollBoxConfig);

    // The check boxes sit 28 pixels apart, from y = 16 to y = 156. A seventh would land at 184 and
    // run into the group box at 192, so adding one means moving everything below it and enlarging
    // the page. Only the first two start checked; the others keep Qt's unchecked default.
    CheckBoxChangeCursor =
        place<QCheckBox>(page, QStringLiteral("CheckBoxChangeCursor"), {16, 16, 0, 0},
                         QStringLiteral("道路距離測定中/メモ書き中はマウスカーソルを変更する"));
    CheckBoxChangeCursor->setChecked(true);
    CheckBoxShowRoadLine =
        place<QCheckBox>(page, QStringLiteral("CheckBoxShowRoadLine"), {16, 44, 0, 0},
                         QStringLiteral("道路距離測定中は経路を表示する"));
    CheckBoxShowRoadLine->setChecked(true);
    CheckBoxYard = place<QCheckBox>(page, QStringLiteral("CheckBoxYard"), {16, 72, 0, 0},
                                    QStringLiteral("距離の単位をヤードにする"));
    CheckBoxNotShowAddress =
        place<QCheckBox>(page, QStringLiteral("CheckBoxNotShowAddress"), {16, 100, 0, 0},
                         QStringLiteral("地図中心地点の住所を表示しない"));
    CheckBoxShowAllPlaceOnTrip = place<QCheckBox>(
        page, QStringLiteral("CheckBoxShowAllPlaceOnTrip"), {16, 128, 0, 0},
        QStringLiteral("「国内旅行」/「海外旅行」で人家のない場所も表示する(表示が遅くなります)"));
    CheckBoxEllipsoid = place<QCheckBox>(page, QStringLiteral("CheckBoxEllipsoid"), {16, 156, 0, 0},
                                         QStringLiteral("距離を楕円体上で計算する"));

    GroupBoxCompression = place<QGroupBox>(page, QStringLiteral("GroupBoxCompression"),
                                           {16, 192, 460, 112}, QStringLiteral("Jpeg/Pngの圧縮率"));
    // The number in this text is typed by hand to match the slider's starting value of 50, so
    // change both together.
    LblCompression = place<QLabel>(GroupBoxCompression, QStringLiteral("LblCompression"),
                                   {12, 24, 200, 20}, QStringLiteral("圧縮率: 50"));
    caption(GroupBoxCompression, 12, 54, QStringLiteral("小"));
    TrackBarCompression = place<QSlider>(GroupBoxCompression, QStringLiteral("TrackBarCompression"),
                                         {34, 52, 384, 22});
    // QSlider is vertical by default, so the orientation has to be set for this wide, low
    // rectangle.
    TrackBarCompression->setOrientation(Qt::Horizontal);
    // The range comes before the value because setValue clamps to the current range. Higher means
    // a smaller file and poorer image, as the caption below tells the user.
    TrackBarCompression->setRange(0, 99);
    TrackBarCompression->setValue(50);
    caption(GroupBoxCompression, 426, 54, QStringLiteral("大"));
    caption(GroupBoxCompression, 12, 84,
            QStringLiteral("大きくするほどファイルサイズは小さくなりますが、画質は落ちます。"));

    GroupBoxOkiniiri =
        place<QGroupBox>(page, QStringLiteral("GroupBoxOkiniiri"), {16, 320, 460, 124},
                         QStringLiteral("お気に入り地点の編集"));
    ComboBoxOkiniiri =
        place<QComboBox>(GroupBoxOkiniiri, QStringLiteral("ComboBoxOkiniiri"), {12, 26, 310, 26});
    BtnOkiniiriDeleteItem =
        place<QPushButton>(GroupBoxOkiniiri, QStringLiteral("BtnOkiniiriDeleteItem"),
                           {330, 26, 116, 26}, QStringLiteral("登録削除"));
    EditOkiniiriItemName = place<QLineEdit>(
        GroupBoxOkiniiri, QStringLiteral("EditOkiniiriItemName"), {12, 60, 310, 26});
    BtnOkiniiriChangeName =
        place<QPushButton>(GroupBoxOkiniiri, QStringLiteral("BtnOkiniiriChangeName"),
                           {330, 60, 116, 26}, QStringLiteral("登録名編集"));
    // Tells the user that Enter commits an edited name, so this text has to change if that way of
    // committing does.
    caption(GroupBoxOkiniiri, 12, 94,
            QStringLiteral("登録名を編集したら[Enter]キーを押してください。"));

    PanelSetPrinter = place<QFrame>(page, QStringLiteral("PanelSetPrinter"), {16, 460, 460, 96});
    PanelSetPrinter->setFrameShape(QFrame::StyledPanel);
    caption(PanelSetPrinter, 12, 6, QStringLiteral("印刷"));
    caption(PanelSetPrinter, 60, 6, QStringLiteral("使用するプリンター"));
    ComboBoxPrinter =
        place<QComboBox>(PanelSetPrinter, QStringLiteral("ComboBoxPrinter"), {12, 28, 340, 26});
    BtnSetPrinter = place<QPushButton>(PanelSetPrinter, QStringLiteral("BtnSetPrinter"),
                                       {360, 28, 86, 26}, QStringLiteral("設定"));
    BtnPrint = place<QPushButton>(PanelSetPrinter, QStringLiteral("BtnPrint"), {12, 62, 100, 26},
                                  QStringLiteral("印刷"));
    BtnCancel = place<QPushButton>(PanelSetPrinter, QStringLiteral("BtnCancel"), {118, 62, 100, 26},
                                   QStringLiteral("キャンセル"));
    // Disabling the panel also disables the combo box and buttons inside it; enabling the panel
    // brings them back, except any disabled individually.
    PanelSetPrinter->setEnabled(false);
    // The filter sees events sent to the panel itself, not those sent to its children. They arrive
    // at this form's eventFilter before the panel handles them.
    PanelSetPrinter->installEventFilter(this); // mouse enter

    // Kept last so the member pointers are set by now. The setChecked and setValue calls above
    // have already run, so connections made in here do not fire for those initial values.
    connectSettingsTab();
}

void TZelmar_MainForm::buildMenu() {
    // QMainWindow creates the bar on the first menuBar() call and owns it.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu owns the new action, so the stored pointers must not be deleted separately. Names
    // pass through fromLatin1 and must stay plain ASCII, while the visible text arrives as a
    // QString because it is Japanese.
    auto action = [this](QMenu* menu, const char* name, const QString& text) {
        auto* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto submenu = [](QMenu* parent, const char* name, const QString& text) {
        auto* m = parent->addMenu(text);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    MenuFile = MainMenu1->addMenu(QStringLiteral("ファイル(&F)"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuLoad = submenu(MenuFile, "MenuLoad", QStringLiteral("読み込み(&L)"));
    MenuLoadRoadLength =
        action(MenuLoad, "MenuLoadRoadLength", QStringLiteral("道路距離と所要時間(&R)"));
    MenuLoadRouteImport =
        action(MenuLoad, "MenuLoadRouteImport", QStringLiteral("ルート(GPX/KML/GeoJSON)(&G)"));
    MenuLoadMemo = action(MenuLoad, "MenuLoadMemo", QStringLiteral("メモ書き作業状態(&M)"));
    MenuSave = submenu(MenuFile, "MenuSave", QStringLiteral("保存(&S)"));
    MenuSaveRoadLength =
        action(MenuSave, "MenuSaveRoadLength", QStringLiteral("道路距離と所要時間(&R)"));
    MenuSaveMemo = action(MenuSave, "MenuSaveMemo", QStringLiteral("メモ書き作業状態(&M)"));
    // Starts greyed out, so it cannot be triggered until something enables it.
    MenuSaveMemo->setEnabled(false);
    MenuSaveMap = action(MenuSave, "MenuSaveMap", QStringLiteral("地図経路・メモ画像(&P)"));
    MenuSaveRouteExport =
        action(MenuSave, "MenuSaveRouteExport", QStringLiteral("ルート(GPX/KML/GeoJSON)(&G)"));
    MenuFile->addSeparator()->setText(QStringLiteral("--------------"));
    MenuPrint = submenu(MenuFile, "MenuPrint", QStringLiteral("印刷(&P)"));
    MenuPrintRoadLength =
        action(MenuPrint, "MenuPrintRoadLength", QStringLiteral("道路距離と所要時間(&R)"));
    MenuPrintMap = action(MenuPrint, "MenuPrintMap", QStringLiteral("地図経路・メモ画像(&P)"));

    MenuOkiniiri = MainMenu1->addMenu(QStringLiteral("お気に入り地点(&O)"));
    MenuOkiniiri->setObjectName(QStringLiteral("MenuOkiniiri"));
    MenuAddOkiniiri = action(MenuOkiniiri, "MenuAddOkiniiri", QStringLiteral("この地点を追加(&A)"));
    MenuOkiniiriDeleteItemOrChangeName = action(MenuOkiniiri, "MenuOkiniiriDeleteItemOrChangeName",
                                                QStringLiteral("お気に入り地点の編集(&E)"));
    // Kept in a member, unlike the separator in the file menu. Entries appended to this menu later
    // land below it, since addAction adds at the end.
    MenuOkiniiriSeparator = MenuOkiniiri->addSeparator();
    MenuOkiniiriSeparator->setText(QStringLiteral("---------------"));
    MenuOkiniiriSeparator->setObjectName(QStringLiteral("MenuOkiniiriSeparator"));

    MenuHelpRoot = MainMenu1->addMenu(QStringLiteral("ヘルプ(&H)"));
    MenuHelpRoot->setObjectName(QStringLiteral("MenuHelpRoot"));
    MenuHelp = action(MenuHelpRoot, "MenuHelp", QStringLiteral("ヘルプ(&H)"));
    MenuVersion = action(MenuHelpRoot, "MenuVersion", QStringLiteral("バージョン情報(&V)"));

    // Passing this as the context object drops the connection when the form is destroyed, so the
    // lambda cannot run on a dead form. The lambda also discards the checked flag that triggered
    // carries.
    connect(MenuHelp, &QAction::triggered, this, [this] { MenuHelpClick(); });
    connect(MenuVersion, &QAction::triggered, this, [this] { MenuVersionClick(); });
}

} // namespace zelmar::shell
