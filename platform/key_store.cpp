/*
 * Keeps the typed values of each key as one JSON object in the key's folder. openKey walks the
 * path down from the root and remembers only the folder it reached. Every later read or write
 * loads the values file afresh, so nothing is cached between calls, and a write puts the whole
 * object back with one entry changed. An entry looks like {"type": "dword", "data": 5}.
 */
#include "platform/key_store.h"

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <optional>

namespace zelmar::platform {
namespace {

// These four strings are the format on disk: if one changes, values already stored no longer match
// in typeOf and read as missing.
constexpr QLatin1StringView kTypeKey{"type"};
constexpr QLatin1StringView kDataKey{"data"};
constexpr QLatin1StringView kIntegerType{"dword"};
constexpr QLatin1StringView kTextType{"sz"};

// The path's parts, or nullopt when one of them is not a key name (empty, ".", "..", or holding
// a character that is a separator or terminator on the file system).
std::optional<QStringList> keyParts(QString path) {
    // One backslash at each end is tolerated: "\SOFTWARE\Vendor\" gives SOFTWARE and Vendor. A
    // doubled one, as in "A\\B", leaves an empty part and the path is refused below.
    if (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    // An empty path or a lone backslash has no parts and stands for the root folder itself;
    // openKey then has nothing to walk.
    if (path.isEmpty())
        return QStringList{};
    const QStringList parts = path.split(QLatin1Char('\\'));
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") ||
            p.contains(QLatin1Char('/')) || p.contains(QChar(0)))
            return std::nullopt;
    }
    return parts;
}

// The existing entry of folder whose name equals part without regard to case; part itself when
// there is none.
QString existingSpelling(const QDir& folder, const QString& part) {
    // The exact name is tried first, so where a case-sensitive file system holds both "Vendor" and
    // "vendor", each is reached by its own spelling.
    if (folder.exists(part))
        return part;
    // On Unix a name that starts with a dot is hidden; without the Hidden flag such a key would be
    // found by its exact case only.
    const QStringList entries = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(part, Qt::CaseInsensitive) == 0)
            return e;
    return part;
}

// The stored name equal to name without regard to case, or name itself.
QString storedName(const QJsonObject& values, const QString& name) {
    // An exact match gets no preference here. QJsonObject iterates in key order, so if a file
    // holds both "Size" and "size", reads and writes of either name go to "Size".
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return name;
}

// The tag and the JSON kind of the data must agree: "dword" with the text "5" is None. An absent
// value turns into an empty object here and so is None too. The range of a number is not looked
// at; read does that.
KeyValueType typeOf(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    const QString t = o.value(kTypeKey).toString();
    if (t == kIntegerType && o.value(kDataKey).isDouble())
        return KeyValueType::Integer;
    if (t == kTextType && o.value(kDataKey).isString())
        return KeyValueType::Text;
    return KeyValueType::None;
}

// The values of the key in folder: an empty object when the key has none yet; nullopt (with
// error) when the file is there but cannot be read as values.
std::optional<QJsonObject> loadValues(const QString& folder, QString& error) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(KeyStore::kValuesFileName);
    // Normal for a new key: openKey makes only the folder, and the file appears with the first
    // write.
    if (!QFileInfo::exists(path))
        return QJsonObject{};
    // Only a regular file of a values file's size: a named pipe would hold the reader for ever.
    const std::optional<QByteArray> bytes = readRegularFile(path, KeyStore::kMaxValuesFileBytes);
    if (!bytes) {
        error = QStringLiteral("cannot read %1 (not a regular file, not readable or larger than "
                               "%2 bytes)")
                    .arg(path)
                    .arg(KeyStore::kMaxValuesFileBytes);
        return std::nullopt;
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &pe);
    // An empty file is not valid JSON, so it is an error here and not a key without values.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        error = QStringLiteral("%1 is not a values file").arg(path);
        return std::nullopt;
    }
    return doc.object();
}

} // namespace

// keyFolder_ is set only once the last part is reached, so a failed call leaves no key open, even
// if one was open before. Folders created before the failing part stay on disk.
bool KeyStore::openKey(const QString& path, bool canCreate) {
    closeKey();
    const auto parts = keyParts(path);
    if (!parts) {
        lastError_ = QStringLiteral("\"%1\" is not a key path").arg(path);
        return false;
    }
    QDir folder(root_);
    if (!folder.exists() && !(canCreate && QDir().mkpath(root_))) {
        lastError_ = canCreate ? QStringLiteral("cannot create the key root %1").arg(root_)
                               : QStringLiteral("the key root %1 does not exist").arg(root_);
        return false;
    }
    for (const QString& p : *parts) {
        // Taking the spelling on disk keeps "software" from being created beside an existing
        // "SOFTWARE".
        const QString name = existingSpelling(folder, p);
        // A plain file of this name is no key: it counts as missing without canCreate, and makes
        // mkdir fail with it.
        if (!QFileInfo(folder.filePath(name)).isDir()) {
            if (!canCreate) {
                lastError_ = QStringLiteral("key \"%1\" does not exist").arg(path);
                return false;
            }
            if (!folder.mkdir(name)) {
                lastError_ = QStringLiteral("cannot create key \"%1\" in %2").arg(path, root_);
                return false;
            }
        }
        folder.setPath(folder.filePath(name));
    }
    // Stored as an absolute path, so a later change of the working directory does not move the
    // open key.
    keyFolder_ = folder.absolutePath();
    lastError_.clear();
    return true;
}

void KeyStore::closeKey() {
    keyFolder_.clear();
}

// Being const, this cannot fill lastError_: the reason goes to a local string, and an unreadable
// file looks the same as a missing value.
KeyValueType KeyStore::valueType(const QString& name) const {
    if (!isOpen())
        return KeyValueType::None;
    QString error;
    const auto values = loadValues(keyFolder_, error);
    if (!values)
        return KeyValueType::None;
    return typeOf(values->value(storedName(*values, name)));
}

bool KeyStore::readInteger(const QString& name, std::int32_t& value) {
    return read(name, KeyValueType::Integer, &value, nullptr);
}

bool KeyStore::readString(const QString& name, QString& value) {
    return read(name, KeyValueType::Text, nullptr, &value);
}

bool KeyStore::writeInteger(const QString& name, std::int32_t value) {
    return write(name, KeyValueType::Integer, value, QString());
}

bool KeyStore::writeString(const QString& name, const QString& value) {
    return write(name, KeyValueType::Text, 0, value);
}

// Only the pointer that matches type is written, so the other may be null. On failure the caller's
// variable keeps its value. Success does not clear lastError_, so go by the return value.
bool KeyStore::read(const QString& name, KeyValueType type, std::int32_t* integer, QString* text) {
    if (!isOpen()) {
        lastError_ = QStringLiteral("no key is open");
        return false;
    }
    const auto values = loadValues(keyFolder_, lastError_);
    if (!values)
        return false;
    const QJsonValue v = values->value(storedName(*values, name));
    const KeyValueType stored = typeOf(v);
    if (stored == KeyValueType::None) {
        lastError_ = QStringLiteral("value \"%1\" does not exist").arg(name);
        return false;
    }
    if (stored != type) {
        lastError_ = QStringLiteral("value \"%1\" is of another type").arg(name);
        return false;
    }
    const QJsonValue data = v.toObject().value(kDataKey);
    if (type == KeyValueType::Text) {
        *text = data.toString();
        return true;
    }
    // JSON numbers arrive as double, which holds every 32-bit integer exactly.
    const double d = data.toDouble();
    if (d != static_cast<double>(static_cast<std::int64_t>(d)) ||
        d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max()) {
        lastError_ = QStringLiteral("value \"%1\" is not a 32-bit integer").arg(name);
        return false;
    }
    *integer = static_cast<std::int32_t>(d);
    return true;
}

// Unlike read, this does not compare types: the entry is replaced whole, so writing text over an
// integer changes the value's type.
bool KeyStore::write(const QString& name, KeyValueType type, std::int32_t integer,
                     const QString& text) {
    if (!isOpen()) {
        lastError_ = QStringLiteral("no key is open");
        return false;
    }
    auto values = loadValues(keyFolder_, lastError_);
    if (!values)
        return false; // an unreadable file is not overwritten: its values would be lost
    QJsonObject entry;
    entry.insert(kTypeKey, type == KeyValueType::Integer ? kIntegerType : kTextType);
    if (type == KeyValueType::Integer)
        entry.insert(kDataKey, integer);
    else
        entry.insert(kDataKey, text);
    // Reusing the stored spelling makes a write to "size" replace "Size" instead of adding a
    // second entry.
    values->insert(storedName(*values, name), entry);

    if (const WriteError error =
            writeFileAtomically(keyFolder_ + QLatin1Char('/') + QLatin1String(kValuesFileName),
                                QJsonDocument(*values).toJson(QJsonDocument::Indented))) {
        lastError_ = *error;
        return false;
    }
    lastError_.clear();
    return true;
}

} // namespace zelmar::platform
