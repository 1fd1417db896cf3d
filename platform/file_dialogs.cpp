#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace zelmar::platform {
namespace {

std::optional<QString> scriptedAnswer() {
    if (!qEnvironmentVariableIsSet("ZELMAR_FILE_ANSWER"))
        return std::nullopt;
    return qEnvironmentVariable("ZELMAR_FILE_ANSWER");
}

int filterIndexFor(const QString& path, const QString& filter) {
    const QStringList filters = filter.split(QStringLiteral(";;"));
    const QString suffix = QStringLiteral("*.") + QFileInfo(path).suffix().toLower();
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i].toLower().contains(suffix))
            return i;
    return 0;
}

} // namespace

QString askOpenFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter) {
    if (const auto a = scriptedAnswer())
        return *a;
    return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

QString askSaveFileName(QWidget* owner, const QString& title, const QString& folder,
                        const QString& filter, int* selectedFilter) {
    if (const auto a = scriptedAnswer()) {
        if (selectedFilter)
            *selectedFilter = filterIndexFor(*a, filter);
        return *a;
    }
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(owner, title, folder, filter, &chosen);
    if (selectedFilter)
        *selectedFilter = std::max<int>(0, static_cast<int>(filter.split(QStringLiteral(";;")).indexOf(chosen)));
    return path;
}

} // namespace zelmar::platform
