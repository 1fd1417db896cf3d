#pragma once
// The settings-file stand-in: "[Section]" and "Key=Value" lines in UTF-8. Every call opens the
// file by path, reads or rewrites it and closes it again, so nothing is cached and every write is
// in the file at once. Writes go through a temporary file and a rename, so a crash or a full disk
// never leaves a half-written settings file behind.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace zelmar::platform {

// One change of a batch: a key written, or a whole section erased.
struct IniEdit {
    enum class Kind { Write, EraseSection };
    Kind kind = Kind::Write;
    QString section;
    QString key;
    QString value;

    static IniEdit write(QString section, QString key, QString value) {
        return {Kind::Write, std::move(section), std::move(key), std::move(value)};
    }
    static IniEdit erase(QString section) {
        return {Kind::EraseSection, std::move(section), {}, {}};
    }
};

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& fileName() const { return path_; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal (or "$"/"0x" hexadecimal) integer; the default when absent or not a number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Stored as an integer; anything other than 0 counts as true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    QStringList readSectionKeys(const QString& section) const;

    // Each returns false (and fills lastError) when the file could not be written; the old
    // file is then untouched.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    // Erases the section if it exists and writes it anew at the end of the file with these keys in
    // this order, in one write: the file never holds half a section.
    bool replaceSection(const QString& section,
                        const QList<std::pair<QString, QString>>& keysAndValues);
    bool deleteKey(const QString& section, const QString& key);
    // Applies the edits in order and replaces the file once: after a crash the file holds all
    // of them or none. Nothing is written when no edit changes anything.
    bool apply(const std::vector<IniEdit>& edits);

    const QString& lastError() const { return lastError_; }

private:
    QString path_;
    QString lastError_;
};

} // namespace zelmar::platform
