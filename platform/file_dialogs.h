#pragma once
// Every file dialog goes through here. With ZELMAR_FILE_ANSWER=<path> no dialog is shown and
// that path is the answer (empty = the user cancelled); with ZELMAR_FILE_ANSWERS=<file> each
// dialog takes the next line of that file instead.
#include <QString>
#include <QStringList>

class QWidget;

namespace zelmar::platform {

// The dialog filter for a list written as "label|patterns|label|patterns" with patterns joined
// by ";" (the form the menus' file types are given in): "label(pat pat);;label(pat)". A label's own
// trailing "(...)" is replaced by the patterns, so it is not shown twice.
QString dialogFilter(const QString& labelsAndPatterns);

QString askOpenFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter);
// selectedFilter receives the chosen filter index (0-based) when not null. suffixes holds, by
// filter index, the extension (without its dot) that a name typed without one gets; the dialog
// adds it before it asks about replacing a file, so that the question is about the file that is
// written. The automation answer gets the same extension.
QString askSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter, int* selectedFilter = nullptr,
                        const QStringList& suffixes = {});

} // namespace zelmar::platform
