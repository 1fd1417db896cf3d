// The overlay's elements, its creation (centre mark picture, memo shape picture, the hook
// binding) and its showing.
#include "shell/canvas2_form.h"

#include "overlay/bitmap_ops.h"
#include "overlay/memo_font.h"
#include "overlay/memo_frame.h"
#include "platform/message_box.h"
#include "shell/application_service.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"

#include "measure/rounding.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>

namespace zelmar::shell {

namespace {
// The selector names the one frame, because a QLabel is itself a QFrame: a plain "QFrame" rule on
// PanelBlind would also draw its border and background on LblBlind inside it. The rule matches by
// object name, so the frame must carry exactly this name.
QFrame* hiddenPanel(QWidget* parent, const QString& name, QRect g, const QString& style) {
    auto* f = place<QFrame>(parent, name, g);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, style));
    // An explicit hide() keeps the panel hidden when the overlay is shown; a child left alone
    // would appear together with its parent.
    f->hide();
    return f;
}

// The label takes the parent's size at this moment, for example 225 × 40 inside PanelBlind. No
// layout ties the two together, so code that resizes such a panel must resize its label as well.
QLabel* redLabel(QWidget* parent, const QString& name, int pointSize, const QString& text) {
    auto* l = place<QLabel>(parent, name, {0, 0, parent->width(), parent->height()}, text);
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: red;"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// mainForm must not be null: it is the Qt parent and is used at once. The main window's pointer is
// set before FormCreate runs, so in that time it already leads here while element pointers can
// still be null.
TCanvas2Form::TCanvas2Form(TZelmar_MainForm* mainForm) : QWidget(mainForm), main_(mainForm) {
    setObjectName(QStringLiteral("Canvas2Form"));
    setWindowTitle(QStringLiteral("Form3"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    hide(); // created hidden; the main window's first showing shows it
    main_->Canvas2Form = this;
    FormCreate();
}

// The child widgets are deleted by the QWidget base after this body, so FormDestroy can still use
// Timer1. The main window's pointer is cleared only while it still names this form.
TCanvas2Form::~TCanvas2Form() {
    FormDestroy();
    if (main_->Canvas2Form == this)
        main_->Canvas2Form = nullptr;
}

// Parents are made before the children placed in them, and among siblings a later one lies above
// an earlier one, so moving a block here can change what covers what.
void TCanvas2Form::buildElements() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This sets only the period; a QTimer does not tick before it is started.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TCanvas2Form::Timer1Timer);

    ImgCanvas = place<TImageControl>(this, QStringLiteral("ImgCanvas"), {0, 0, 100, 100});
    Bitmaps.CreateView(QSize(100, 100));
    // The control is given the address of the view, not a copy. Bitmaps is a member, so the
    // address stays the same, and FormShow can create a view of another size without binding it
    // again.
    ImgCanvas->paintFrom(&Bitmaps.View);
    // Mouse transparency depends on whether ImgCanvas is hidden. Tying it to this signal spares
    // the places that hide or show the canvas, such as the timer's colour picking, from updating
    // it themselves.
    connect(ImgCanvas, &TImageControl::shownChanged, this, &TCanvas2Form::updateMouseThrough);
    connectCanvasMouse();
    connect(ImgCanvas, &TImageControl::mouseWheel, this,
            [this](QWheelEvent* e) { ImgCanvasMouseWheel(e->angleDelta().y()); });

    // The place at 0, 0 is provisional: the timer's trackMapElement moves the banner to the map's
    // edge once a Google or Yahoo page is shown.
    PanelBlind =
        hiddenPanel(this, QStringLiteral("PanelBlind"), {0, 0, 225, 40},
                    QStringLiteral("background: rgba(255,255,255,210); border: 1px solid #c00;"));
    LblBlind = redLabel(PanelBlind, QStringLiteral("LblBlind"), 28, QStringLiteral("距離測定中"));
    PanelBlind2 = hiddenPanel(this, QStringLiteral("PanelBlind2"), {0, 0, 50, 50},
                              QStringLiteral("background: rgba(240,240,240,230);"));
    PanelBlind3 = hiddenPanel(this, QStringLiteral("PanelBlind3"), {0, 0, 50, 50},
                              QStringLiteral("background: rgba(240,240,240,230);"));

    BtnHide =
        place<QPushButton>(this, QStringLiteral("BtnHide"), {0, 0, 50, 24}, QStringLiteral("消す"));
    BtnHide->hide();
    connectLineLength();

    ImgCapture = place<TImageControl>(this, QStringLiteral("ImgCapture"), {0, 0, 32, 32});
    ImgCapture->setHitTest(false);
    ImgCapture->hide();

    PanelShukushaku2 = hiddenPanel(this, QStringLiteral("PanelShukushaku2"), {0, 0, 81, 23},
                                   QStringLiteral("background: rgba(255,255,255,220);"));
    LblShukushaku =
        redLabel(PanelShukushaku2, QStringLiteral("LblShukushaku"), 12, QStringLiteral("0"));
    PanelLength = hiddenPanel(this, QStringLiteral("PanelLength"), {0, 0, 81, 23},
                              QStringLiteral("background: rgba(255,255,255,220);"));
    LblLength = redLabel(PanelLength, QStringLiteral("LblLength"), 12, QStringLiteral("0"));

    ImgCenterMark = place<TImageControl>(this, QStringLiteral("ImgCenterMark"), {0, 0, 32, 32});
    ImgCenterMark->stretch = true;
    ImgCenterMark->setHitTest(false);

    // The pending text memo: a frame without grips that the wheel turns; what it shows is
    // painted by its rectangle. The vertical picture is held by ImgMemoTategaki, which is never
    // shown itself, as a widget cannot turn.
    SelectionMemo = new TSelectionFrame(this);
    SelectionMemo->setObjectName(QStringLiteral("SelectionMemo"));
    SelectionMemo->ShowGrips = false;
    SelectionMemo->Rotatable = true;
    SelectionMemo->hide();
    RectangleMemo = new TSelectionRect(SelectionMemo);
    RectangleMemo->setObjectName(QStringLiteral("RectangleMemo"));
    RectangleMemo->Thickness = 3;
    ImgMemoTategaki =
        place<TImageControl>(SelectionMemo, QStringLiteral("ImgMemoTategaki"), {5, 5, 30, 30});
    ImgMemoTategaki->setHitTest(false);
    ImgMemoTategaki->hide();

    SelectionMemoShape = new TSelectionFrame(this);
    SelectionMemoShape->setObjectName(QStringLiteral("SelectionMemoShape"));
    SelectionMemoShape->Rotatable = true;
    SelectionMemoShape->hide();
    RectMemoShape = new TSelectionRect(SelectionMemoShape);
    RectMemoShape->setObjectName(QStringLiteral("RectMemoShape"));

    // This panel has the size of the entry box and hides it along with itself, so whether text
    // entry is open is asked of the panel, as delayedGooClick does.
    RectAtEditMemoText = hiddenPanel(this, QStringLiteral("RectAtEditMemoText"), {0, 0, 281, 33},
                                     QStringLiteral("background: transparent;"));
    EditMemoText =
        place<QLineEdit>(RectAtEditMemoText, QStringLiteral("EditMemoText"), {0, 0, 281, 33});
    EditMemoText->setFont(overlay::DefaultMemoFont());
    // The text sits at the top of the box, where the memo will start.
    EditMemoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EditMemoText->setStyleSheet(
        QStringLiteral("QLineEdit { color: royalblue; background: transparent; }"));
    connectTextMemo();

    SelectionForCopy = new TSelectionFrame(this);
    SelectionForCopy->setObjectName(QStringLiteral("SelectionForCopy"));
    SelectionForCopy->hide();
    RectForCopy = new TSelectionRect(SelectionForCopy);
    RectForCopy->setObjectName(QStringLiteral("RectForCopy"));
    RectForCopy->FillColor = QColor::fromRgba(0x100000FFu); // blue at alpha 16
    ListBoxMenu = place<QListWidget>(this, QStringLiteral("ListBoxMenu"), {0, 0, 89, 65});
    ListBoxMenu->addItems(
        {QStringLiteral("コピー"), QStringLiteral("クリア"), QStringLiteral("選択解除")});
    // Items 85 × 19; the item under the pointer is written in dark green.
    ListBoxMenu->setStyleSheet(
        QStringLiteral("QListWidget#ListBoxMenu { padding: 1px; } QListWidget#ListBoxMenu::item { "
                       "height: 19px; width: 85px; color: #000000; }"
                       " QListWidget#ListBoxMenu::item:hover { color: #006400; }"));
    // The three rows of 19 pixels and the padding of 1 at top and bottom take 59 of the 65 pixels
    // of height, so the list needs no scroll bar.
    ListBoxMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxMenu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxMenu->setMouseTracking(true);
    ListBoxMenu->hide();
    connectMemoFrames();

    LblShorichu = place<QLabel>(this, QStringLiteral("LblShorichu"), {0, 0, 0, 0},
                                QStringLiteral("処理中..."));
    {
        QFont f = LblShorichu->font();
        f.setPointSize(36);
        f.setBold(true);
        LblShorichu->setFont(f);
        LblShorichu->setStyleSheet(
            QStringLiteral("color: #c00000; background: rgba(255,255,255,180);"));
        // The label was placed with no size. It is fitted only now, after the font and style are
        // set, because both decide how much room the text takes.
        LblShorichu->adjustSize();
    }
    LblShorichu->hide();
}

// The elements must be built first, as the steps after it use them. When the hook binding fails,
// the method returns before the message filter is given a target.
void TCanvas2Form::FormCreate() {
    buildElements();
    // The centre mark picture, in front.
    ImgCenterMark->Bitmap = QImage(main_->Folda + QStringLiteral("Data/Marker2.png"));
    // The memo frames, the copy menu and the busy sign were created after the mark and would
    // otherwise lie over it.
    ImgCenterMark->raise();
    // The memo shape's own fill picture.
    RectMemoShape->Bitmap =
        overlay::NewClearedBitmap(overlay::FrameBitmapSize(SelectionMemoShape->Rect().size()));
    // The hook library: hook messages go to the main window.
    if (!hooks.isBound() && !hooks.bind(static_cast<std::uint32_t>(main_->winId()))) {
        // The program cannot work without the hook messages. It ends after the message by no
        // closing path, which would write the settings, read but not yet shown, back over the
        // user's file partly empty (the program's start sees MouseHookMsg 0 and ends).
        platform::showMessage(main_, kInitFailedMessage);
        main_->IsEnding = true;
        return;
    }
    // This follows the binding because the message numbers come from the hooks object. Without an
    // installed filter nothing is forwarded.
    if (auto* service = TFMXApplicationService::instance())
        service->setTarget(main_, hooks.MouseHookMsg, hooks.KeyHookMsg);
    // The signal connected in buildElements reports changes, so the starting state is set once by
    // hand.
    updateMouseThrough();
}

// The timer stops first so that no tick meets a half-closed form. The filter loses its target
// before the hooks are unbound, so a message that still arrives has nowhere to go.
void TCanvas2Form::FormDestroy() {
    Timer1->stop();
    Bitmaps.RootBTM = QImage();
    if (auto* service = TFMXApplicationService::instance())
        service->setTarget(nullptr, 0);
    hooks.unbind();
}

// isHidden() tells whether the canvas itself was hidden, even while the overlay is not on screen
// yet; isVisible() would be false then. The attribute also covers child widgets, so BtnHide gets
// no clicks while the canvas is hidden.
void TCanvas2Form::updateMouseThrough() {
    // Without the drawing surface the page below gets every mouse event.
    setAttribute(Qt::WA_TransparentForMouseEvents, ImgCanvas->isHidden());
}

QPoint TCanvas2Form::screenPos() const {
    return mapToGlobal(QPoint(0, 0));
}

// With the overlay at (300, 120) on the screen and ImgCanvas at (0, 30) in it, the rectangle
// starts at (300, 150). The timer compares the pointer with it when picking a colour.
QRect TCanvas2Form::canvasScreenRect() const {
    return QRect(screenPos() + ImgCanvas->pos(), ImgCanvas->size());
}

void TCanvas2Form::bringToTop() {
    raise();
}

// The overlay is a child of the main window, so its geometry is in that window's coordinates. With
// the window's client area at (100, 50) and the panel at (310, 145) on the screen, the overlay
// goes to (210, 95).
void TCanvas2Form::placeOverBrowser() {
    QWidget* panel = main_->PanelWebBrowser;
    setGeometry(QRect(main_->mapFromGlobal(main_->browserPanelScreenPos()), panel->size()));
}

void TCanvas2Form::moveOverBrowser() {
    move(main_->mapFromGlobal(main_->browserPanelScreenPos()));
}

// Spontaneous show events come from the window system, for example after un-minimising; only a
// showing made by the program runs FormShow.
void TCanvas2Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// The overlay is sized first, because the canvas rectangle is worked out from its size.
void TCanvas2Form::FormShow() {
    placeOverBrowser();
    ImgCanvas->setGeometry(canvasRect(size(), main_->urlIsGooLatlon()));
    if (main_->IsStart) {
        // The 100 × 100 view from buildElements is replaced on the first showing only. Later
        // showings keep the view and the drawings on it.
        Bitmaps.CreateView(ImgCanvas->size());
        main_->IsStart = false; // start-up is over
    }
    ImgCanvas->setVisible(!main_->mapOperationMode());
    ImgCenterMark->setVisible(main_->provider() == Provider::Google);
    bringToTop();
}

void TCanvas2Form::FormActivate() {
    bringToTop();
}

void TCanvas2Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
}

// Taking back a traced road comes before the memo keys, so it works whether or not a memo is
// pending. The other keys count only while a text memo or a shape is pending.
void TCanvas2Form::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (RoadTraceOpen() && IsTraceUndoKey(key, shift)) {
        UndoRoadTrace();
        return;
    }
    if (SelectionMemo->isHidden() && SelectionMemoShape->isHidden())
        return;
    if (key == Qt::Key_Delete) {
        SelectionMemo->hide();
        SelectionMemoShape->hide();
        main_->ShowHelp(kMemoHelpText);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The key goes through the same handler as a left press on the canvas, so both ways of
        // committing a memo share one path.
        ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, QPointF(0, 0));
    }
}

} // namespace zelmar::shell
