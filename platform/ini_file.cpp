#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/code_page_932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <optional>

namespace zelmar::platform {

struct IniDocument {
    // One line as it stood, kept for comments and unknown lines; on a "Key=Value" line `eq` is
    // where its "=" stands. Key and value are taken out when asked for, so that a file of many
    // short lines costs little more than its text.
    struct Line {
        QString text;
        qsizetype eq = -1;
        bool isEntry() const { return eq > 0; }
        QString key() const { return text.left(eq).trimmed(); }
        QString value() const { return text.mid(eq + 1).trimmed(); }
    };
    // A "[Section]" header with the lines up to the next one. The lines before the first header
    // stand in a section without a header, which no name finds.
    struct Section {
        bool hasHeader = false;
        QString name;
        QString headerText;
        std::vector<Line> body;
        QHash<QString, size_t> keys; // folded key -> its first entry in body
        bool erased = false;
    };
    std::vector<Section> sections;        // [0]: the lines before the first header
    QHash<QString, size_t> sectionByName; // folded name -> its first section
};

namespace {

using IniLine = IniDocument::Line;
using IniSection = IniDocument::Section;

using Status = IniSnapshot::Status;

// Names compare without regard to letter case.
QString fold(const QString& name) {
    return name.toCaseFolded();
}

// A byte-order mark says what the file is. Without one the file is UTF-8 when its bytes are
// valid UTF-8, else code page 932, as Japanese Windows editors and the profile interface save it
// (code page 932 text is almost never valid UTF-8). Nothing when the bytes are not valid in the
// encoding found: such text cannot be written back unharmed.
std::optional<QString> decode(const QByteArray& bytes) {
    const auto strict = [](QStringConverter::Encoding e, QByteArrayView text,
                           QStringConverter::Flags flags) -> std::optional<QString> {
        QStringDecoder decoder(e, flags | QStringConverter::Flag::Stateless);
        QString out = decoder.decode(text);
        if (decoder.hasError())
            return std::nullopt;
        return out;
    };
    // Only the file's own mark is dropped: a second one belongs to the text.
    const auto keepBom = QStringConverter::Flag::ConvertInitialBom;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return strict(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), keepBom);
    // Half a UTF-16 character at the end is no text either.
    if ((bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) && bytes.size() % 2 != 0)
        return std::nullopt;
    if (bytes.startsWith("\xFF\xFE"))
        return strict(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), keepBom);
    if (bytes.startsWith("\xFE\xFF"))
        return strict(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), keepBom);
    if (std::optional<QString> text = FromStrictUtf8(bytes))
        return text;
    return FromCodePage932(bytes);
}

// Calls `line` with each line of the text: CR LF, LF and CR alone each end a line; a line end at
// the very end starts no further line.
template <typename LineFn> void forEachLine(const QString& text, LineFn&& line) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        line(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(text.mid(start));
}

void indexKey(IniSection& s, size_t at) {
    const QString k = fold(s.body[at].key());
    if (!s.keys.contains(k))
        s.keys.insert(k, at);
}

void reindexKeys(IniSection& s) {
    s.keys.clear();
    for (size_t i = 0; i < s.body.size(); ++i)
        if (s.body[i].isEntry())
            indexKey(s, i);
}

void indexSection(IniDocument& d, size_t at) {
    const QString n = fold(d.sections[at].name);
    if (!d.sectionByName.contains(n))
        d.sectionByName.insert(n, at);
}

IniDocument parse(const QString& text) {
    IniDocument d;
    d.sections.emplace_back();
    forEachLine(text, [&d](QString s) {
        const QString t = s.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            IniSection section;
            section.hasHeader = true;
            section.name = t.mid(1, t.size() - 2).trimmed();
            section.headerText = std::move(s);
            d.sections.push_back(std::move(section));
            indexSection(d, d.sections.size() - 1);
            return;
        }
        IniLine l;
        if (!t.startsWith(QLatin1Char(';')))
            l.eq = s.indexOf(QLatin1Char('='));
        l.text = std::move(s);
        IniSection& current = d.sections.back();
        current.body.push_back(std::move(l));
        if (current.body.back().isEntry())
            indexKey(current, current.body.size() - 1);
    });
    return d;
}

QByteArray serialize(const IniDocument& d) {
    static const QString lineEnd = QStringLiteral("\r\n");
    QString out;
    for (const IniSection& s : d.sections) {
        if (s.erased)
            continue;
        if (s.hasHeader)
            out += s.headerText + lineEnd;
        for (const IniLine& l : s.body)
            out += l.text + lineEnd;
    }
    QByteArray bytes = out.toUtf8();
    // A leading byte-order mark is taken as the file's own and dropped when read; a text that
    // itself begins with one (a file saved with two) keeps it only behind a mark of its own, or
    // its first line would change meaning on the next read.
    if (out.startsWith(QChar(0xFEFF)))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

struct Loaded {
    Status status = Status::Missing;
    QString problem;
    IniDocument doc;
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString tooLargeProblem(const QString& path, qint64 size) {
    constexpr double mb = 1024.0 * 1024.0;
    return QStringLiteral(
               "「%1」は大きすぎるため読み込めません（%2 MB。%3 MB までのファイルを扱えます）。")
        .arg(shown(path), QString::number(static_cast<double>(size) / mb, 'f', 1),
             QString::number(static_cast<double>(kMaxIniFileBytes) / mb, 'f', 0));
}

Loaded loadFile(const QString& path) {
    Loaded r;
    r.doc.sections.emplace_back();
    const QFileInfo info(path);
    if (!info.exists())
        return r;
    // Opening a pipe or a device would wait for a writer that may never come.
    if (!info.isFile()) {
        r.status = Status::Unreadable;
        r.problem =
            QStringLiteral("「%1」は通常のファイルではないため読み込めません。").arg(shown(path));
        return r;
    }
    if (info.size() > kMaxIniFileBytes) {
        r.status = Status::TooLarge;
        r.problem = tooLargeProblem(path, info.size());
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = Status::Unreadable;
        r.problem =
            QStringLiteral("「%1」を開けないため読み込めません（読み取りの許可がありません）。")
                .arg(shown(path));
        return r;
    }
    // The file may have grown since it was measured: never more than the limit is taken in.
    const QByteArray bytes = f.read(kMaxIniFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        r.status = Status::Unreadable;
        r.problem = QStringLiteral("「%1」を読み込めませんでした。").arg(shown(path));
        return r;
    }
    if (bytes.size() > kMaxIniFileBytes) {
        r.status = Status::TooLarge;
        r.problem = tooLargeProblem(path, bytes.size());
        return r;
    }
    std::optional<QString> text = decode(bytes);
    if (!text) {
        r.status = Status::Undecodable;
        r.problem = QStringLiteral("「%1」は文字コードを読み取れないため読み込めません"
                                   "（UTF-8 でもシフトJIS でもない文字があります）。")
                        .arg(shown(path));
        return r;
    }
    r.status = Status::Read;
    r.doc = parse(*text);
    return r;
}

const IniSection* findSection(const IniDocument& d, const QString& section) {
    const auto it = d.sectionByName.constFind(fold(section));
    return it == d.sectionByName.cend() ? nullptr : &d.sections[*it];
}

IniSection* findSection(IniDocument& d, const QString& section) {
    return const_cast<IniSection*>(findSection(std::as_const(d), section));
}

std::optional<QString> find(const IniDocument& d, const QString& section, const QString& key) {
    const IniSection* s = findSection(d, section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.constFind(fold(key));
    if (it == s->keys.cend())
        return std::nullopt;
    return s->body[*it].value();
}

IniLine entryLine(const QString& key, const QString& value) {
    // A line break inside a value would start a new line of the file and corrupt it.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    IniLine entry;
    entry.text = key + QLatin1Char('=') + flat;
    entry.eq = key.size();
    return entry;
}

// A new section at the end of the file, after a blank line.
IniSection& appendSection(IniDocument& d, const QString& section) {
    for (auto it = d.sections.rbegin(); it != d.sections.rend(); ++it) {
        if (it->erased)
            continue;
        if (!it->body.empty()) {
            if (!it->body.back().text.trimmed().isEmpty())
                it->body.push_back(IniLine{});
            break;
        }
        if (it->hasHeader) {
            it->body.push_back(IniLine{});
            break;
        }
    }
    IniSection s;
    s.hasHeader = true;
    s.name = section;
    s.headerText = QLatin1Char('[') + section + QLatin1Char(']');
    d.sections.push_back(std::move(s));
    indexSection(d, d.sections.size() - 1);
    return d.sections.back();
}

void pushEntry(IniSection& s, IniLine entry) {
    s.body.push_back(std::move(entry));
    indexKey(s, s.body.size() - 1);
}

// The entry written: replaced in place, added after the section's last non-blank line, or added
// with a new section at the end.
void writeEntry(IniDocument& d, const QString& section, const QString& key, const QString& value) {
    IniLine entry = entryLine(key, value);
    IniSection* s = findSection(d, section);
    if (!s) {
        pushEntry(appendSection(d, section), std::move(entry));
        return;
    }
    if (const auto it = s->keys.constFind(fold(key)); it != s->keys.cend()) {
        s->body[*it] = std::move(entry);
        return;
    }
    size_t at = 0;
    for (size_t i = 0; i < s->body.size(); ++i)
        if (!s->body[i].text.trimmed().isEmpty())
            at = i + 1;
    // Only blank lines follow `at`, so no indexed entry moves.
    s->body.insert(s->body.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    indexKey(*s, at);
}

// Removes the section with its header; false when there was none. A later section of the same
// name is the one found from then on.
bool eraseSectionLines(IniDocument& d, const QString& section) {
    const QString name = fold(section);
    const auto it = d.sectionByName.constFind(name);
    if (it == d.sectionByName.cend())
        return false;
    const size_t at = *it;
    d.sections[at].erased = true;
    d.sections[at].body.clear();
    d.sections[at].keys.clear();
    d.sectionByName.remove(name);
    for (size_t i = at + 1; i < d.sections.size(); ++i) {
        if (!d.sections[i].erased && d.sections[i].hasHeader && fold(d.sections[i].name) == name) {
            d.sectionByName.insert(name, i);
            break;
        }
    }
    return true;
}

std::optional<int> toInteger(const QString& text) {
    const QString t = text.trimmed();
    // Qt's conversion would stop at a NUL and take what stands before it as the number.
    if (t.contains(QChar(u'\0')))
        return std::nullopt;
    bool ok = false;
    int v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// The file as it stands, ready for edits; nothing when it must not be replaced.
std::optional<IniDocument> loadForWriting(const QString& path, QString& error) {
    Loaded l = loadFile(path);
    if (l.status != Status::Read && l.status != Status::Missing) {
        error = l.problem;
        return std::nullopt;
    }
    return std::move(l.doc);
}

bool save(const QString& path, const IniDocument& d, QString& error) {
    if (const WriteError e = writeFileAtomically(path, serialize(d))) {
        error = *e;
        return false;
    }
    error.clear();
    return true;
}

} // namespace

IniSnapshot IniSnapshot::load(const QString& path) {
    Loaded l = loadFile(path);
    IniSnapshot s;
    s.status_ = l.status;
    s.problem_ = std::move(l.problem);
    s.doc_ = std::make_shared<const IniDocument>(std::move(l.doc));
    return s;
}

QString IniSnapshot::readString(const QString& section, const QString& key,
                                const QString& def) const {
    return find(*doc_, section, key).value_or(def);
}

int IniSnapshot::readInteger(const QString& section, const QString& key, int def) const {
    const auto v = find(*doc_, section, key);
    if (!v)
        return def;
    return toInteger(*v).value_or(def);
}

bool IniSnapshot::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniSnapshot::sectionExists(const QString& section) const {
    return findSection(*doc_, section) != nullptr;
}

bool IniSnapshot::valueExists(const QString& section, const QString& key) const {
    return find(*doc_, section, key).has_value();
}

QStringList IniSnapshot::readSections() const {
    QStringList out;
    for (const IniSection& s : doc_->sections)
        if (s.hasHeader && !s.erased)
            out << s.name;
    return out;
}

QStringList IniSnapshot::readSectionKeys(const QString& section) const {
    QStringList out;
    if (const IniSection* s = findSection(*doc_, section))
        for (const IniLine& l : s->body)
            if (l.isEntry())
                out << l.key();
    return out;
}

bool IniFile::exists() const {
    return QFileInfo::exists(path_);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return snapshot().readString(section, key, def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    return snapshot().readInteger(section, key, def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return snapshot().readBool(section, key, def);
}

bool IniFile::sectionExists(const QString& section) const {
    return snapshot().sectionExists(section);
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return snapshot().valueExists(section, key);
}

QStringList IniFile::readSections() const {
    return snapshot().readSections();
}

QStringList IniFile::readSectionKeys(const QString& section) const {
    return snapshot().readSectionKeys(section);
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    return apply({IniEdit::write(section, key, value)});
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::eraseSection(const QString& section) {
    return apply({IniEdit::erase(section)});
}

bool IniFile::replaceSection(const QString& section,
                             const QList<std::pair<QString, QString>>& keysAndValues) {
    auto doc = loadForWriting(path_, lastError_);
    if (!doc)
        return false;
    // Every section of that name goes: a later one of the same name would otherwise be found
    // first once the first is erased, and the section written would never be read.
    while (eraseSectionLines(*doc, section)) {
    }
    IniSection& s = appendSection(*doc, section);
    for (const auto& [key, value] : keysAndValues)
        pushEntry(s, entryLine(key, value));
    return save(path_, *doc, lastError_);
}

bool IniFile::apply(const std::vector<IniEdit>& edits) {
    auto doc = loadForWriting(path_, lastError_);
    if (!doc)
        return false;
    bool changed = false;
    for (const IniEdit& e : edits) {
        if (e.kind == IniEdit::Kind::Write) {
            writeEntry(*doc, e.section, e.key, e.value);
            changed = true;
        } else {
            changed = eraseSectionLines(*doc, e.section) || changed;
        }
    }
    if (!changed) {
        lastError_.clear();
        return true;
    }
    return save(path_, *doc, lastError_);
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    auto doc = loadForWriting(path_, lastError_);
    if (!doc)
        return false;
    IniSection* s = findSection(*doc, section);
    if (!s)
        return true;
    const auto it = s->keys.constFind(fold(key));
    if (it == s->keys.cend())
        return true;
    s->body.erase(s->body.begin() + static_cast<std::ptrdiff_t>(*it));
    reindexKeys(*s);
    return save(path_, *doc, lastError_);
}

} // namespace zelmar::platform
