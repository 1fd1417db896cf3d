#pragma once
// Texts in the window tests: failures print QString values as text, and the message log's lines
// and the route table's rows are written as the program writes them.
#include <QString>
#include <QStringView>

#include <ostream>

namespace zelmar::shell {
class TZelmar_MainForm;
}

// gtest finds a printer by the value's namespace: QString's is the global one.
void PrintTo(const QString& s, std::ostream* os);

namespace zelmar::widget_common {

// A UTF-8 literal as text.
QString u(const char* s);

// A message box's line in the message log: the title, a tab and the text, its line breaks
// written as "\r" and "\n".
QString messageLine(QStringView text);

// A finished road measurement into a row of `m`'s route table, as the measuring work writes it:
// the name, the length shown in the table's unit, the leg's time and every arrival.
void measuredLeg(shell::TZelmar_MainForm* m, int row, const char* name, long double metres);

} // namespace zelmar::widget_common
