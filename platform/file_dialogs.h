#pragma once
// Every file dialog goes through here. With ZELMAR_FILE_ANSWER=<path> no dialog is shown and
// that path is the answer (empty = the user cancelled).
#include <QString>

class QWidget;

namespace zelmar::platform {

QString askOpenFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter);
// selectedFilter receives the chosen filter index (0-based) when not null.
QString askSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter, int* selectedFilter = nullptr);

} // namespace zelmar::platform
