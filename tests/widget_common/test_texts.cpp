/*
 * Text helpers for the window tests, and a shortcut that fills one route table row through the
 * main form's own fields and methods, without tracing a road.
 */
#include "tests/widget_common/test_texts.h"

#include "measure/length_text.h"
#include "shell/main_form.h"
#include "shell/number_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zelmar::widget_common {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

QString messageLine(QStringView text) {
    QString t = text.toString();
    // Keeps a message on one log line: a real line feed between "a" and "b" becomes a backslash
    // and an "n".
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QStringLiteral("ゼルマー2\t") + t + QLatin1Char('\n');
}

void measuredLeg(shell::TZelmar_MainForm* m, int row, const char* name, long double metres) {
    m->MemoPoint[row]->setText(u(name));
    m->KakuteiRoadLength[row] = metres;
    // Unit and number come from one LengthText, so the label and the box agree.
    const measure::LengthText shown =
        measure::LegLengthText(metres, m->Yard, m->RadioButtonKM->isChecked());
    m->LblLengthTani[row]->setText(shown.unitText());
    m->NumberBoxLength[row]->setTextByProgram(shown.number);
    m->GetHours(row);
    m->JikanHyoji(m->Hours[row], m->EditHour[row]);
    m->ChangeArriveTime();
}

} // namespace zelmar::widget_common
