#pragma once
// The settings-file stand-in: "[Section]" and "Key=Value" lines. A file that begins with a UTF-8
// or UTF-16 byte-order mark is read as that; one without a mark as UTF-8 when its bytes are valid
// UTF-8, else as code page 932 (as Japanese Windows editors and the profile interface save it).
// CR, LF or CR LF end a line; the file is always written back as UTF-8 with CR LF.
//
// A reading pass takes one IniSnapshot and asks it every key, so the file is read and parsed
// once per pass. IniFile's own reads each take a fresh snapshot: nothing is cached between calls.
// Writes replace the file through the shared atomic writer, one whole file per call, so a crash
// or a full disk never leaves a half-written settings file behind.
//
// A file larger than kMaxIniFileBytes, one that cannot be read (no permission, not a regular
// file), or one whose bytes are no text in the encoding found (neither UTF-8 nor code page 932,
// or a marked file that breaks its mark), is neither read nor replaced: a write over it would
// lose what it holds.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace zelmar::platform {

// Far beyond any real settings or memo file (a thousand favourites or saved memo states take a
// few hundred kilobytes), and still parsed in a blink; a larger file is junk or not ours.
inline constexpr qint64 kMaxIniFileBytes = 4 * 1024 * 1024;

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

struct IniDocument;

// The file as it stood when it was read, parsed once. Sections and keys are found without regard
// to letter case; the first of two equal names counts.
class IniSnapshot {
public:
    enum class Status {
        Missing,     // no such file: every read gives its default
        Read,        // read and parsed
        TooLarge,    // larger than kMaxIniFileBytes: not read
        Unreadable,  // not a regular file, or it could not be opened or read
        Undecodable, // bytes that are no text in the encoding found: not read
    };

    // Reads and parses the file at `path` once.
    static IniSnapshot load(const QString& path);

    Status status() const { return status_; }
    // Why the file was not read, in words for the user (empty when it was or is missing).
    const QString& problem() const { return problem_; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal (or "$"/"0x" hexadecimal) integer; the default when absent or not a number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Stored as an integer; anything other than 0 counts as true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    QStringList readSectionKeys(const QString& section) const;

private:
    IniSnapshot() = default;
    Status status_ = Status::Missing;
    QString problem_;
    std::shared_ptr<const IniDocument> doc_;
};

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& fileName() const { return path_; }
    bool exists() const;

    // The whole file, read and parsed once, for a pass that reads several keys.
    IniSnapshot snapshot() const { return IniSnapshot::load(path_); }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal (or "$"/"0x" hexadecimal) integer; the default when absent or not a number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Stored as an integer; anything other than 0 counts as true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    QStringList readSectionKeys(const QString& section) const;

    // Each returns false (and fills lastError, in words for the user) when the file could not be
    // written; the old file is then untouched.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    // Erases the section (every section of that name) and writes it anew at the end of the file
    // with these keys in this order, in one write: the file never holds half a section.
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
