/*
 * Logs each message, then either returns a preset answer or shows a QMessageBox. The log line is
 * written first, so it is there whether or not the box appears. Both environment switches are read
 * again on each call, and no state is kept between boxes.
 */
#include "platform/message_box.h"

#include <QFile>
#include <QMessageBox>

#include <optional>

namespace zelmar::platform {
namespace {

// A log that cannot be opened is passed over silently, and the box goes ahead. The file is closed
// on return, so the line is written out before the box starts waiting for the user.
void appendToLog(const QString& caption, const QString& text) {
    const QByteArray path = qgetenv("ZELMAR_MESSAGE_LOG");
    if (path.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::Append | QIODevice::WriteOnly))
        f.write(messageLogLine(caption, text).toUtf8() + '\n');
}

// No value means the box is shown. Yes, no and cancel are returned whatever buttons the box has;
// any other text, such as "1", is handled like "ok".
std::optional<MessageAnswer> autoAnswer(MessageButtons buttons) {
    const QByteArray a = qgetenv("ZELMAR_AUTO_ANSWER").toLower();
    if (a.isEmpty())
        return std::nullopt;
    if (a == "yes")
        return MessageAnswer::Yes;
    if (a == "no")
        return MessageAnswer::No;
    if (a == "cancel")
        return MessageAnswer::Cancel;
    // "ok" answers a question box with its affirmative button.
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? MessageAnswer::Yes
               : MessageAnswer::Ok;
}

} // namespace

QString messageLogLine(const QString& caption, const QString& text) {
    QString t = text;
    // Keeps a text with several lines on one log line, so each box adds a single line for its
    // text.
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return caption + QLatin1Char('\t') + t;
}

MessageAnswer showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                          MessageButtons buttons, const QString& caption) {
    appendToLog(caption, text);
    if (const auto a = autoAnswer(buttons))
        return *a;

    // From here on a QApplication and its GUI thread are needed; a preset answer has returned
    // before any widget exists.
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    // A lone "\r" is a line break in the program's texts.
    QString shown = text;
    // The pair goes first: replacing lone "\r" first would turn "a\r\nb" into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return buttons == MessageButtons::Ok         ? MessageAnswer::Ok
               : buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                                     : MessageAnswer::Cancel;
    }
}

} // namespace zelmar::platform
