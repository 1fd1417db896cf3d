#pragma once
// A file named on the command line while the program already runs goes to the running one: the
// instance holding the single-instance lock listens on a local socket beside the lock file (the
// per-user runtime folder, owner-only), and a later start writes the file's path there and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace zelmar::platform {

// The running instance's side. Each path that arrives is handed on by fileArrived.
class FileHandoffServer : public QObject {
    Q_OBJECT
public:
    // `name` as for SingleInstanceLock; call only while holding that lock.
    explicit FileHandoffServer(const QString& name, QObject* parent = nullptr);
    bool listening() const;

signals:
    void fileArrived(const QString& path);

private:
    void takeConnection();
    QLocalServer* server_;
};

// A later start's side: true when the running instance took the path (absolute) within a few
// seconds.
bool handFileToRunningInstance(const QString& name, const QString& path);

// Where the socket for `name` lies.
QString handoffSocketPath(const QString& name);

} // namespace zelmar::platform
