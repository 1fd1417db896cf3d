#include "platform/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace zelmar::platform {
namespace {

struct Line {
    QString text;    // the line as it stood, kept for comments and unknown lines
    QString section; // set on a "[Section]" line
    QString key;     // set on a "Key=Value" line
    QString value;
    bool isSection = false;
    bool isEntry = false;
};

std::vector<Line> parse(const QString& path) {
    std::vector<Line> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int i = 0; i < raw.size(); ++i) {
        QString s = raw[i];
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
        if (i == raw.size() - 1 && s.isEmpty())
            break; // the final line break
        Line l;
        l.text = s;
        const QString t = s.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            l.isSection = true;
            l.section = t.mid(1, t.size() - 2).trimmed();
        } else if (!t.startsWith(QLatin1Char(';'))) {
            const qsizetype eq = s.indexOf(QLatin1Char('='));
            if (eq > 0) {
                l.isEntry = true;
                l.key = s.left(eq).trimmed();
                l.value = s.mid(eq + 1).trimmed();
            }
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range [begin, end) of the section's lines after its header; nullopt when absent.
std::optional<std::pair<size_t, size_t>> sectionRange(const std::vector<Line>& lines,
                                                      const QString& section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].isSection && same(lines[i].section, section)) {
            size_t end = i + 1;
            while (end < lines.size() && !lines[end].isSection)
                ++end;
            return std::make_pair(i + 1, end);
        }
    }
    return std::nullopt;
}

std::optional<QString> find(const std::vector<Line>& lines, const QString& section,
                            const QString& key) {
    const auto range = sectionRange(lines, section);
    if (!range)
        return std::nullopt;
    for (size_t i = range->first; i < range->second; ++i)
        if (lines[i].isEntry && same(lines[i].key, key))
            return lines[i].value;
    return std::nullopt;
}

bool save(const QString& path, const std::vector<Line>& lines, QString& error) {
    QByteArray out;
    for (const Line& l : lines) {
        out += l.text.toUtf8();
        out += "\r\n";
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.write(out) != out.size() || !f.commit()) {
        error = f.errorString();
        return false;
    }
    error.clear();
    return true;
}

Line entryLine(const QString& key, const QString& value) {
    // A line break inside a value would start a new line of the file and corrupt it.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Line entry;
    entry.isEntry = true;
    entry.key = key;
    entry.value = flat;
    entry.text = key + QLatin1Char('=') + flat;
    return entry;
}

// The section's header at the end of the file, after a blank line.
void appendHeader(std::vector<Line>& lines, const QString& section) {
    if (!lines.empty() && !lines.back().text.trimmed().isEmpty())
        lines.push_back(Line{});
    Line header;
    header.isSection = true;
    header.section = section;
    header.text = QLatin1Char('[') + section + QLatin1Char(']');
    lines.push_back(header);
}

// The entry written into the parsed lines: replaced in place, added after the section's last
// non-blank line, or added with a new section at the end.
void writeEntry(std::vector<Line>& lines, const QString& section, const QString& key,
                const QString& value) {
    const Line entry = entryLine(key, value);
    if (const auto range = sectionRange(lines, section)) {
        size_t lastEntry = range->first;
        for (size_t i = range->first; i < range->second; ++i) {
            if (lines[i].isEntry && same(lines[i].key, key)) {
                lines[i] = entry;
                return;
            }
            if (!lines[i].text.trimmed().isEmpty())
                lastEntry = i + 1;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry), entry);
        return;
    }
    appendHeader(lines, section);
    lines.push_back(entry);
}

// Removes the section with its header; false when there was none.
bool eraseLines(std::vector<Line>& lines, const QString& section) {
    const auto range = sectionRange(lines, section);
    if (!range)
        return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->first - 1),
                lines.begin() + static_cast<std::ptrdiff_t>(range->second));
    return true;
}

std::optional<int> toInteger(const QString& text) {
    const QString t = text.trimmed();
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

} // namespace

bool IniFile::exists() const {
    return QFileInfo::exists(path_);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const auto v = find(parse(path_), section, key);
    return v ? *v : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const auto v = find(parse(path_), section, key);
    if (!v)
        return def;
    return toInteger(*v).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return sectionRange(parse(path_), section).has_value();
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return find(parse(path_), section, key).has_value();
}

QStringList IniFile::readSections() const {
    QStringList out;
    for (const Line& l : parse(path_))
        if (l.isSection)
            out << l.section;
    return out;
}

QStringList IniFile::readSectionKeys(const QString& section) const {
    QStringList out;
    const auto lines = parse(path_);
    if (const auto range = sectionRange(lines, section))
        for (size_t i = range->first; i < range->second; ++i)
            if (lines[i].isEntry)
                out << lines[i].key;
    return out;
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
    auto lines = parse(path_);
    eraseLines(lines, section);
    appendHeader(lines, section);
    for (const auto& [key, value] : keysAndValues)
        lines.push_back(entryLine(key, value));
    return save(path_, lines, lastError_);
}

bool IniFile::apply(const std::vector<IniEdit>& edits) {
    auto lines = parse(path_);
    bool changed = false;
    for (const IniEdit& e : edits) {
        if (e.kind == IniEdit::Kind::Write) {
            writeEntry(lines, e.section, e.key, e.value);
            changed = true;
        } else {
            changed = eraseLines(lines, e.section) || changed;
        }
    }
    return !changed || save(path_, lines, lastError_);
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    auto lines = parse(path_);
    const auto range = sectionRange(lines, section);
    if (!range)
        return true;
    for (size_t i = range->first; i < range->second; ++i) {
        if (lines[i].isEntry && same(lines[i].key, key)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            return save(path_, lines, lastError_);
        }
    }
    return true;
}

} // namespace zelmar::platform
