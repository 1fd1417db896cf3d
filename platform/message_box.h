#pragma once
// Every message box of the program goes through here. Automation switches (environment):
//   ZELMAR_MESSAGE_LOG=<file>   each box appends "caption<TAB>text" (line breaks as \r and \n)
//   ZELMAR_AUTO_ANSWER=ok|yes|no|cancel   the box is not shown and returns that answer
#include <QString>

class QWidget;

namespace zelmar::platform {

inline const QString kCaption = QStringLiteral("ゼルマー2");

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

MessageAnswer showMessage(QWidget* owner, const QString& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok,
                          const QString& caption = kCaption);

// The line written to the message log for one box.
QString messageLogLine(const QString& caption, const QString& text);

} // namespace zelmar::platform
