#pragma once
// The machine-wide key store: keys are backslash-separated paths ("SOFTWARE\Vendor\Product") laid
// out as folders below a root folder; each key's values live in one file in its folder, each value
// typed (32-bit integer or text), names compared without regard to case. A root or key that cannot
// be created or written stands for "no rights". Writes replace the values file atomically.
#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace zelmar::platform {

enum class KeyValueType { None, Integer, Text };

class KeyStore {
public:
    explicit KeyStore(QString rootFolder) : root_(std::move(rootFolder)) {}

    const QString& rootFolder() const { return root_; }

    // Opens the key; with canCreate the missing parts (and the root) are created. False, with
    // lastError, when the key does not exist (without canCreate), the path is not a key path, or
    // the folders cannot be created.
    bool openKey(const QString& path, bool canCreate);
    void closeKey();
    bool isOpen() const { return !keyFolder_.isEmpty(); }
    // The open key's folder (empty when none is open).
    const QString& keyFolder() const { return keyFolder_; }

    KeyValueType valueType(const QString& name) const;
    bool valueExists(const QString& name) const { return valueType(name) != KeyValueType::None; }

    // False, with lastError, when no key is open, the value is missing, it holds a value of another
    // type, or the values file cannot be read.
    bool readInteger(const QString& name, std::int32_t& value);
    bool readString(const QString& name, QString& value);
    // False, with lastError, when no key is open or the values file cannot be read or written; the
    // stored values are then as they were.
    bool writeInteger(const QString& name, std::int32_t value);
    bool writeString(const QString& name, const QString& value);

    const QString& lastError() const { return lastError_; }

    // Name of the values file in each key folder.
    static constexpr char kValuesFileName[] = "values.json";
    // A key holds a few short values; a larger file is not read (nor replaced).
    static constexpr qint64 kMaxValuesFileBytes = 1 << 20;

private:
    bool read(const QString& name, KeyValueType type, std::int32_t* integer, QString* text);
    bool write(const QString& name, KeyValueType type, std::int32_t integer, const QString& text);

    QString root_;
    QString keyFolder_;
    QString lastError_;
};

} // namespace zelmar::platform
