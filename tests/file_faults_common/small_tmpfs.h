#pragma once
// A real small file system for the full-disk cases: a tmpfs of a few kilobytes mounted over a
// temporary folder (or over a folder the test names, such as a data folder), filled on request so
// that no further byte fits. Only root may mount one; elsewhere mounted() is false and the test
// skips itself (the file-size limit of limits.h stops writes part way for any user).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zelmar::file_faults {

class SmallTmpfs {
public:
    explicit SmallTmpfs(int kilobytes = 64);
    // Mounted over folder, which is made when missing.
    SmallTmpfs(const QString& folder, int kilobytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted, for the skip message.
    const QString& whyNot() const { return whyNot_; }
    const QString& path() const { return folder_; }
    QString filePath(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    // Writes a filler file until the file system refuses more: afterwards a write of new data
    // fails with "no space left on the device".
    void fill() const;
    // Removes the filler: the disk has room again.
    void unfill() const;
    // Every entry of the folder, hidden ones included, except the filler.
    QStringList entries() const;

private:
    void mount(int kilobytes);

    QTemporaryDir dir_;
    QString folder_;
    bool mounted_ = false;
    QString whyNot_;
};

// The whole file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes the file (plainly, not atomically); false when it could not.
bool putFile(const QString& path, const QByteArray& bytes);

} // namespace zelmar::file_faults
