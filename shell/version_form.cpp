/*
 * Builds the version dialog in code and handles its link and its closing. The constructor finds
 * the main form, then FormCreate lays out the labels with the folder and page address taken from
 * it. Mouse events on the address label come in through eventFilter, those of the dialog itself
 * through mouseMoveEvent, and both end in small handlers. Closing passes through done, which runs
 * one step before the dialog hides and one after. Without a main form as parent, the dialog still
 * opens, with an empty address.
 */
#include "shell/version_form.h"

#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/form_builder.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QUrl>

namespace zelmar::shell {

namespace {
QFont boldFont(const QFont& base, int points) {
    QFont f = base;
    f.setPointSize(points);
    f.setBold(true);
    return f;
}

// The banner: the maker's name on a band.
QPixmap bannerPicture() {
    // Same size as the ImgBanner label, so the picture fills it without scaling.
    QPixmap pm(233, 41);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 233, 0);
    g.setColorAt(0, QColor(30, 60, 120));
    g.setColorAt(1, QColor(100, 149, 237));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(14);
    f.setItalic(true);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Wendrik"));
    return pm;
}
} // namespace

TVersionForm::TVersionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VersionForm"));
    // Must be set before FormCreate, which reads the folder and the page address through it; it
    // stays null for any other parent.
    main_ = qobject_cast<TZelmar_MainForm*>(parent);
    if (main_)
        main_->VersionForm = this;
    FormCreate();
}

void TVersionForm::FormCreate() {
    setWindowTitle(QStringLiteral("ゼルマー2のバージョン情報"));
    // Fixed single border, only the system menu's close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(311, 176);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x69, 0x69, 0x69)); // dim grey
    setPalette(pal);
    // Without tracking, Qt sends move events only while a button is held, so mouseMoveEvent would
    // not run on a plain hover.
    setMouseTracking(true);

    ImgIcon = place<QLabel>(this, QStringLiteral("ImgIcon"), {8, 8, 89, 89});
    ImgIcon->setScaledContents(true);
    const QString folda = main_ ? main_->Folda : QString();
    ImgIcon->setPixmap(QPixmap(folda + QStringLiteral("Data/zelmar.png")));

    LblName = place<QLabel>(this, QStringLiteral("LblName"), {104, 8, 200, 44},
                            QStringLiteral("ゼルマー2"));
    LblName->setFont(boldFont(font(), 26));
    LblName->setStyleSheet(QStringLiteral("color: #6495ED;")); // cornflower blue
    LblVersion = place<QLabel>(this, QStringLiteral("LblVersion"), {104, 54, 200, 38},
                               QStringLiteral("Ver 2.61"));
    LblVersion->setFont(boldFont(font(), 22));
    LblVersion->setStyleSheet(QStringLiteral("color: #FF69B4;")); // hot pink

    ImgBanner = place<QLabel>(this, QStringLiteral("ImgBanner"), {39, 102, 233, 41});
    ImgBanner->setPixmap(bannerPicture());

    const QString url = main_ ? main_->settings.mapPageBaseURL : QString();
    LblURL = place<QLabel>(this, QStringLiteral("LblURL"), {4, 148, 303, 24}, url);
    // The full address is kept here because the label's text may be shortened below; LblURLClick
    // reads this property, not the text.
    LblURL->setProperty("URL", url);
    // 12 point; a long address (the pages' own folder) is shown smaller, then shortened in the
    // middle, so that it stays on the dialog. A click opens the whole address.
    QFont urlFont = boldFont(font(), 12);
    // Goes down one point at a time and stops at 8 even if the address is still too wide; eliding
    // then takes care of the rest.
    while (urlFont.pointSize() > 8 &&
           QFontMetrics(urlFont).horizontalAdvance(url) > LblURL->width())
        urlFont.setPointSize(urlFont.pointSize() - 1);
    LblURL->setFont(urlFont);
    LblURL->setText(QFontMetrics(urlFont).elidedText(url, Qt::ElideMiddle, LblURL->width()));
    LblURL->setToolTip(url);
    LblURL->setAlignment(Qt::AlignCenter);
    LblURL->setMouseTracking(true);
    LblURL->setCursor(Qt::PointingHandCursor);
    // The label is a plain QLabel, so its moves and clicks are caught in eventFilter instead of in
    // a subclass.
    LblURL->installEventFilter(this);
    setUrlColor(QColor::fromRgba(kGreenYellow));

    if (QWidget* p = parentWidget()) {
        // For a 1920 by 1080 screen at the origin the centres are (959, 539) and (155, 87), so the
        // dialog's top left goes to (804, 452).
        Q_UNUSED(p);
        // Centred on the screen.
        if (auto* s = screen())
            move(s->geometry().center() - rect().center());
    }
}

void TVersionForm::setUrlColor(const QColor& c) {
    LblURL->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
    LblURL->setProperty("FontColor", c.rgba());
}

void TVersionForm::mouseMoveEvent(QMouseEvent* e) {
    QDialog::mouseMoveEvent(e);
    FormMouseMove();
}

bool TVersionForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == LblURL) {
        if (e->type() == QEvent::MouseMove)
            LblURLMouseMove();
        else if (e->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            LblURLClick();
    }
    // The label's events are only observed: they go on to the base class and are not swallowed
    // here.
    return QDialog::eventFilter(watched, e);
}

void TVersionForm::FormMouseMove() {
    setUrlColor(QColor::fromRgba(kGreenYellow));
}

void TVersionForm::LblURLMouseMove() {
    setUrlColor(QColor::fromRgba(kLightPink));
}

void TVersionForm::LblURLClick() {
    // Only the page addresses the program itself knows are opened.
    const QUrl url(LblURL->property("URL").toString());
    const QString scheme = url.scheme().toLower();
    const bool known = scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
                       scheme == QStringLiteral("file");
    // The scheme is tested first, so an address of another kind, or an empty one, never reaches
    // openUrl and shows the message directly.
    if (!known || !QDesktopServices::openUrl(url))
        platform::showMessage(this, QStringLiteral("作者サイトへの接続に失敗しました。"));
}

void TVersionForm::FormCloseQuery() {
    if (main_ && main_->mapOperationMode()) {
        // Raised before the round of events, so that handlers run by that round already see it.
        IsVersionFormClosing = true;
        processPendingEvents();
    }
}

void TVersionForm::FormClose() {
    if (main_ && main_->mapTabActive() && main_->Canvas2Form)
        main_->Canvas2Form->show();
}

// QDialog brings accept, reject and the close button of a visible dialog together here, so both
// steps run whichever way it is closed. FormClose comes after the base call so that Canvas2Form is
// shown once the dialog is hidden.
void TVersionForm::done(int r) {
    FormCloseQuery();
    QDialog::done(r);
    FormClose();
}

} // namespace zelmar::shell
