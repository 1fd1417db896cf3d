/*
 * Asks the user for file names through Qt dialogs, or takes the answers from the environment so
 * that no window opens. Both ask functions try scriptedAnswer first and show a dialog only when it
 * gives nullopt; an empty string means cancelled on either path. The save path splits the
 * ";;"-joined filter that dialogFilter builds, to turn the chosen filter into an index.
 */
#include "platform/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace zelmar::platform {
namespace {

std::optional<QString> scriptedAnswer() {
    // This variable wins when both are set. The file is read again for each dialog, while the
    // static counter moves on through it for the whole process, shared by open and save dialogs. A
    // file that cannot be opened counts as cancelled.
    if (qEnvironmentVariableIsSet("ZELMAR_FILE_ANSWERS")) {
        // One line per dialog, in the order the dialogs come; past the last line: cancelled.
        static int next = 0;
        QFile f(qEnvironmentVariable("ZELMAR_FILE_ANSWERS"));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        return next < lines.size() ? lines[next++].trimmed() : QString();
    }
    if (!qEnvironmentVariableIsSet("ZELMAR_FILE_ANSWER"))
        return std::nullopt;
    return qEnvironmentVariable("ZELMAR_FILE_ANSWER");
}

// For "A(*.txt);;B(*.ini)" the path "x.INI" is looked up as "*.ini" and gives 1. No match gives 0,
// the first filter.
int filterIndexFor(const QString& path, const QString& filter) {
    const QStringList filters = filter.split(QStringLiteral(";;"));
    const QString suffix = QStringLiteral("*.") + QFileInfo(path).suffix().toLower();
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i].toLower().contains(suffix))
            return i;
    return 0;
}

} // namespace

QString dialogFilter(const QString& labelsAndPatterns) {
    const QStringList parts = labelsAndPatterns.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs, so a last label without patterns is dropped. "Text
    // (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const qsizetype open = label.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && label.endsWith(QLatin1Char(')')))
            label.truncate(open);
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << label + QLatin1Char('(') + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString askOpenFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter) {
    if (const auto a = scriptedAnswer())
        return *a;
    return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

QString askSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter, int* selectedFilter, const QStringList& suffixes) {
    if (auto a = scriptedAnswer()) {
        const int index = filterIndexFor(*a, filter);
        if (selectedFilter)
            *selectedFilter = index;
        // value() gives an empty string past the end of the list, so a filter without a suffix
        // leaves the name as typed.
        if (!a->isEmpty() && QFileInfo(*a).suffix().isEmpty() && !suffixes.value(index).isEmpty())
            *a += QLatin1Char('.') + suffixes.value(index);
        return *a;
    }
    const QStringList filters = filter.split(QStringLiteral(";;"));
    QFileDialog dialog(owner, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A desktop's own dialog asks about the name as typed and gets the extension only afterwards;
    // Qt's dialog adds it first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto suffixFor = [&](const QString& chosen) {
        return suffixes.value(std::max<int>(0, static_cast<int>(filters.indexOf(chosen))));
    };
    // filterSelected comes only when the user changes the filter, so the first filter's suffix has
    // to be set here.
    dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixFor(chosen)); });
    // Cancelling leaves *selectedFilter untouched, unlike the scripted answer above.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter =
            std::max<int>(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

} // namespace zelmar::platform
