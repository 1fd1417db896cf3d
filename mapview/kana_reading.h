#pragma once
// Kana readings of Japanese addresses for the centre label, through MeCab with the IPA
// dictionary. MeCab is optional at run time: it is loaded with dlopen, and without the library
// or a UTF-8 IPA dictionary every reading is empty.
#include <QString>

#include <memory>

namespace zelmar::mapview {

class KanaReader {
public:
    struct Options {
        // Library to load; a bare name is looked up the usual way.
        QString libraryName = QStringLiteral("libmecab.so.2");
        // IPA dictionary folder (UTF-8 build); empty = the first one found in the usual
        // places, else MeCab's configured default when that is an IPA dictionary.
        QString dictionaryDir;
    };

    KanaReader();
    explicit KanaReader(const Options& options);
    ~KanaReader();
    KanaReader(const KanaReader&) = delete;
    KanaReader& operator=(const KanaReader&) = delete;

    bool isAvailable() const;
    // Why readings are unavailable; empty when available.
    QString unavailableReason() const;

    // The reading of text in hiragana. Words without a reading (numbers, latin letters,
    // symbols) stay as written, and so does the white space between words. Empty when MeCab
    // is unavailable or text is empty.
    QString reading(const QString& text) const;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    QString reason_;
};

// Options for the program's reader: the defaults, with the library name taken from
// ZELMAR_MECAB_LIBRARY and the dictionary folder from ZELMAR_MECAB_DICDIR when set.
KanaReader::Options kanaReaderOptionsFromEnvironment();

// Katakana (full width) to hiragana; everything else unchanged.
QString katakanaToHiragana(const QString& text);

// The reading of a centre-label text: the label "中心地: " (5 characters) is skipped and at most
// the next 2048 characters are read.
QString KanaAddressReading(const KanaReader& reader, const QString& labelText);

// KanaAddressReading with the program's reader, created on first use.
QString GetKanaAddress(const QString& labelText);

} // namespace zelmar::mapview
