/*
 * Turns the address in the centre label into hiragana with MeCab, which is loaded at run time, so
 * the program also starts where the library is not installed; mecab.h supplies only the types. The
 * KanaReader constructor finds the library, its functions and a UTF-8 IPA dictionary, and keeps
 * the engine only if every step succeeds. Otherwise it records a reason and each reading comes
 * back empty. reading() then walks MeCab's words and swaps those with kana or kanji for their
 * reading.
 */
#include "mapview/kana_reading.h"

#include "mapview/center_address.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <mecab.h>

#include <vector>

namespace zelmar::mapview {
namespace {

constexpr qsizetype kLabelLength = kCenterLabelPrefix.size();
constexpr int kMaxAddressLength = 2048;
// Counted from zero. Words unknown to the dictionary have only seven fields and so no reading. The
// next field is the pronunciation: for the particle は it is ワ, while the reading is ハ.
constexpr int kReadingField = 7; // IPA dictionary: 品詞,…,原形,読み,発音

// Places where distributions install the UTF-8 IPA dictionary.
const char* const kDictionaryCandidates[] = {
    "/var/lib/mecab/dic/ipadic-utf8",  "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
    "/usr/lib/mecab/dic/ipadic-utf8",  "/usr/lib64/mecab/dic/ipadic",
    "/usr/local/lib/mecab/dic/ipadic",
};

bool isKanaOrKanji(char32_t c) {
    return (c >= 0x3041 && c <= 0x30FF)    // hiragana, katakana
           || (c >= 0x3005 && c <= 0x3007) // 々 〆 〇
           || (c >= 0x3400 && c <= 0x4DBF) // CJK extension A
           || (c >= 0x4E00 && c <= 0x9FFF) // CJK unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF) // compatibility ideographs
           || (c >= 0xFF66 && c <= 0xFF9F) // half-width katakana
           || (c >= 0x20000 && c <= 0x3FFFF);
}

// Words without kana or kanji, such as digits and Latin letters, stay as written even if the
// dictionary has a reading for them. toUcs4 joins surrogate pairs, which the ranges from 0x20000
// need.
bool needsReading(const QString& surface) {
    for (char32_t c : surface.toUcs4())
        if (isKanaOrKanji(c))
            return true;
    return false;
}

// The reading field of an IPA feature string, or empty when the word has none.
QString readingField(const char* feature) {
    const QList<QByteArray> fields = QByteArray(feature).split(',');
    if (fields.size() <= kReadingField || fields[kReadingField] == "*")
        return {};
    return QString::fromUtf8(fields[kReadingField]);
}

bool isUtf8Charset(const char* charset) {
    const QByteArray c = QByteArray(charset ? charset : "").toLower();
    return c == "utf-8" || c == "utf8";
}

} // namespace

// Owns the library handle and the tagger made from it. The tagger has to go first, because destroy
// is code inside the library that dlclose may unload.
struct KanaReader::Engine {
    using NewFn = mecab_t* (*)(int, char**);
    using DestroyFn = void (*)(mecab_t*);
    using StrerrorFn = const char* (*)(mecab_t*);
    using ToNodeFn = const mecab_node_t* (*)(mecab_t*, const char*, size_t);
    using DictionaryInfoFn = const mecab_dictionary_info_t* (*)(mecab_t*);

    void* library = nullptr;
    mecab_t* tagger = nullptr;
    DestroyFn destroy = nullptr;
    ToNodeFn toNode = nullptr;

    ~Engine() {
        if (tagger)
            destroy(tagger);
        if (library)
            dlclose(library);
    }
};

KanaReader::KanaReader() : KanaReader(Options{}) {}

// Each early return sets reason_ and lets the local engine release whatever it had opened, so a
// half-built engine never reaches engine_.
KanaReader::KanaReader(const Options& options) {
    auto engine = std::make_unique<Engine>();
    const QByteArray libName = QFile::encodeName(options.libraryName);
    // RTLD_NOW resolves the library's symbols here, so an unusable library fails now with a
    // message and not at a later call.
    engine->library = dlopen(libName.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!engine->library) {
        reason_ = QStringLiteral("MeCab library not loaded: ") + QString::fromLocal8Bit(dlerror());
        return;
    }
    auto sym = [&](const char* name) { return dlsym(engine->library, name); };
    const auto newFn = reinterpret_cast<Engine::NewFn>(sym("mecab_new"));
    const auto strerrorFn = reinterpret_cast<Engine::StrerrorFn>(sym("mecab_strerror"));
    const auto infoFn = reinterpret_cast<Engine::DictionaryInfoFn>(sym("mecab_dictionary_info"));
    engine->destroy = reinterpret_cast<Engine::DestroyFn>(sym("mecab_destroy"));
    engine->toNode = reinterpret_cast<Engine::ToNodeFn>(sym("mecab_sparse_tonode2"));
    // Checked before any tagger exists, so ~Engine can call destroy without testing it.
    if (!newFn || !strerrorFn || !infoFn || !engine->destroy || !engine->toNode) {
        reason_ = QStringLiteral("MeCab library lacks its C interface");
        return;
    }

    QString dicDir = options.dictionaryDir;
    // A directory given in the options is used as it is. Otherwise the first candidate holding a
    // compiled dictionary (sys.dic) wins, and if there is none dicDir stays empty and MeCab uses
    // its own default.
    if (dicDir.isEmpty()) {
        for (const char* candidate : kDictionaryCandidates) {
            if (QFileInfo::exists(QString::fromLatin1(candidate) + QStringLiteral("/sys.dic"))) {
                dicDir = QString::fromLatin1(candidate);
                break;
            }
        }
    }
    // An explicit dictionary needs no mecabrc, so an empty resource file is given.
    std::vector<QByteArray> args{"mecab"};
    if (!dicDir.isEmpty()) {
        args.push_back("-d");
        args.push_back(QFile::encodeName(dicDir));
        args.push_back("-r");
        args.push_back("/dev/null");
    }
    // The pointers lead into the buffers of args, so args must not change until newFn returns. The
    // closing null is not counted: "mecab -d dir -r /dev/null" is five arguments and six entries.
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    engine->tagger = newFn(static_cast<int>(args.size()), argv.data());
    if (!engine->tagger) {
        // There is no tagger to ask, so null is passed to get MeCab's message about the failed
        // start.
        reason_ =
            QStringLiteral("MeCab could not start: ") + QString::fromLocal8Bit(strerrorFn(nullptr));
        return;
    }

    // reading() passes UTF-8 in and decodes the features as UTF-8, so a dictionary in another
    // encoding would give garbled text.
    const mecab_dictionary_info_t* info = infoFn(engine->tagger);
    if (!info || !isUtf8Charset(info->charset)) {
        reason_ = QStringLiteral("MeCab dictionary is not a UTF-8 dictionary");
        return;
    }
    if (dicDir.isEmpty()) {
        // MeCab's own default may be another dictionary with other fields; only IPA will do.
        const QString file = QFileInfo(QFile::decodeName(info->filename)).canonicalFilePath();
        // The canonical path judges a link by its target's name. It is empty for a file that does
        // not exist, which is refused as well.
        if (!file.contains(QLatin1String("ipadic"), Qt::CaseInsensitive)) {
            reason_ = QStringLiteral("no IPA dictionary for MeCab");
            return;
        }
    }
    engine_ = std::move(engine);
}

// Defined here because Engine is a complete type only in this source file.
KanaReader::~KanaReader() = default;

bool KanaReader::isAvailable() const {
    return engine_ != nullptr;
}

QString KanaReader::unavailableReason() const {
    return reason_;
}

QString KanaReader::reading(const QString& text) const {
    if (!engine_ || text.isEmpty())
        return {};
    // The nodes' surface pointers can lead into this buffer, so it has to outlive the loop. The
    // nodes belong to the tagger and last until its next parse, so one reader must not be used by
    // two threads at once.
    const QByteArray utf8 = text.toUtf8();
    const mecab_node_t* node =
        engine_->toNode(engine_->tagger, utf8.constData(), static_cast<size_t>(utf8.size()));
    QString out;
    // A failed parse gives a null node, so the loop does not run and the result is empty.
    for (; node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        // rlength counts the white space MeCab skipped before the word; keep it.
        const char* spaceStart = node->surface - (node->rlength - node->length);
        // surface is not null-terminated, so lengths in bytes are used throughout. For "3" after
        // one space, length is 1 and rlength 2, and one byte is copied.
        out += QString::fromUtf8(spaceStart, node->rlength - node->length);
        const QString surface = QString::fromUtf8(node->surface, node->length);
        // 東京 has the reading トウキョウ and comes out as とうきょう; a word without a reading keeps its
        // surface.
        const QString reading = needsReading(surface) ? readingField(node->feature) : QString();
        out += reading.isEmpty() ? surface : katakanaToHiragana(reading);
    }
    return out;
}

// A variable set to an empty text counts as set. An empty dictionary directory makes the
// constructor search the candidates.
KanaReader::Options kanaReaderOptionsFromEnvironment() {
    KanaReader::Options o;
    if (qEnvironmentVariableIsSet("ZELMAR_MECAB_LIBRARY"))
        o.libraryName = qEnvironmentVariable("ZELMAR_MECAB_LIBRARY");
    if (qEnvironmentVariableIsSet("ZELMAR_MECAB_DICDIR"))
        o.dictionaryDir = qEnvironmentVariable("ZELMAR_MECAB_DICDIR");
    return o;
}

QString katakanaToHiragana(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Hiragana lie 0x60 below their katakana: ア U+30A2 becomes あ U+3042. The long vowel mark ー
        // is outside the ranges and stays, so センター gives せんたー.
        if ((u >= 0x30A1 && u <= 0x30F6) || u == 0x30FD || u == 0x30FE)
            c = QChar(static_cast<char16_t>(u - 0x60));
    }
    return out;
}

QString KanaAddressReading(const KanaReader& reader, const QString& labelText) {
    if (labelText.isEmpty())
        return {};
    // The label's prefix is cut by length without being compared, so labelText has to begin with
    // it. A text no longer than the prefix gives an empty reading.
    return reader.reading(labelText.mid(kLabelLength, kMaxAddressLength));
}

QString GetKanaAddress(const QString& labelText) {
    // Built at the first call and kept until the program ends, so the dictionary loads once. The
    // environment is read only then, and a failed start is not tried again.
    static const KanaReader reader(kanaReaderOptionsFromEnvironment());
    return KanaAddressReading(reader, labelText);
}

} // namespace zelmar::mapview
