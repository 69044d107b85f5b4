#include "platform/inifile.h"

#include "platform/codepage.h"
#include "platform/fileerror.h"
#include "platform/filewriter.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace platform {

namespace ini {

namespace {

using codepage::CodePage;

// The private-profile functions read a value into a buffer of 2048 characters.
constexpr qsizetype kValueLimit = 2047;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype size() const { return end - begin; }
};

class Scanner {
public:
    explicit Scanner(QByteArrayView data) : data_(data) {}

    QByteArrayView bytes(Span s) const { return data_.sliced(s.begin, s.size()); }

    Span trimmed(Span s) const
    {
        while (s.begin < s.end && isBlank(data_[s.begin]))
            ++s.begin;
        while (s.end > s.begin && isBlank(data_[s.end - 1]))
            --s.end;
        return s;
    }

    qsizetype find(char c, Span s) const
    {
        for (qsizetype i = s.begin; i < s.end; ++i)
            if (data_[i] == c)
                return i;
        return -1;
    }

    // The line starting at pos, without its break; *next is where the
    // following line starts.
    Span lineAt(qsizetype pos, qsizetype *next) const
    {
        qsizetype end = pos;
        while (end < data_.size() && !isBreak(data_[end]))
            ++end;
        qsizetype after = end;
        if (after < data_.size())
            after += (data_[after] == '\r' && after + 1 < data_.size() && data_[after + 1] == '\n') ? 2 : 1;
        *next = after;
        return {pos, end};
    }

    // The name of a "[name]" line, if this line is one.
    std::optional<Span> sectionName(Span trimmedLine) const
    {
        if (trimmedLine.size() == 0 || data_[trimmedLine.begin] != '[')
            return std::nullopt;
        const qsizetype close = find(']', {trimmedLine.begin + 1, trimmedLine.end});
        if (close < 0)
            return std::nullopt;
        return trimmed({trimmedLine.begin + 1, close});
    }

private:
    QByteArrayView data_;
};

// Section and key names compare by Unicode case folding. Nearly every name is
// plain ASCII, and those are compared without decoding them.
class NameMatcher {
public:
    NameMatcher(const QString &name, CodePage page) : folded_(name.toCaseFolded()), page_(page) {}

    bool matches(QByteArrayView bytes) const
    {
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80)
                return codepage::decode(bytes, page_).toCaseFolded() == folded_;
        if (bytes.size() != folded_.size())
            return false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            char c = bytes[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
            if (folded_[i].unicode() != static_cast<unsigned char>(c))
                return false;
        }
        return true;
    }

private:
    QString folded_;
    CodePage page_;
};

struct Location {
    bool sectionFound = false;
    // Just past the last line of the section that is not blank.
    qsizetype sectionEnd = 0;
    // The stored value, blanks removed, quotes still on.
    std::optional<Span> value;
};

// Only the first section of the name counts, and in it the first key.
Location locate(QByteArrayView data, qsizetype start, const NameMatcher &section, const NameMatcher &key)
{
    const Scanner scan(data);
    Location loc;
    bool inSection = false;
    qsizetype pos = start;
    while (pos < data.size()) {
        qsizetype next;
        const Span line = scan.lineAt(pos, &next);
        const Span text = scan.trimmed(line);
        if (const std::optional<Span> name = scan.sectionName(text)) {
            if (inSection)
                break;
            if (section.matches(scan.bytes(*name))) {
                inSection = true;
                loc.sectionFound = true;
                loc.sectionEnd = next;
            }
        } else if (inSection && text.size() > 0) {
            loc.sectionEnd = next;
            const qsizetype eq = scan.find('=', line);
            if (eq >= 0 && key.matches(scan.bytes(scan.trimmed({line.begin, eq})))) {
                loc.value = scan.trimmed({eq + 1, line.end});
                return loc;
            }
        }
        pos = next;
    }
    return loc;
}

qsizetype textStart(QByteArrayView data, CodePage page)
{
    // A byte-order mark is no part of the first line.
    return page == CodePage::Utf8 && data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// The file's bytes; none when it is missing or unreadable.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

std::optional<QString> lookupIn(const QByteArray &data, CodePage page, const QString &section, const QString &key)
{
    const Location loc = locate(data, textStart(data, page), NameMatcher(section, page), NameMatcher(key, page));
    if (!loc.value)
        return std::nullopt;

    Span value = *loc.value;
    if (value.size() >= 2) {
        const char first = data[value.begin];
        if ((first == '"' || first == '\'') && data[value.end - 1] == first) {
            ++value.begin;
            --value.end;
        }
    }
    if (value.size() > kValueLimit) {
        if (page == CodePage::Utf8) {
            // Characters, not bytes: a UTF-8 character starts at every byte
            // that is no continuation byte.
            qsizetype characters = 0;
            qsizetype end = value.begin;
            for (; end < value.end; ++end) {
                if ((static_cast<unsigned char>(data[end]) & 0xC0) == 0x80)
                    continue;
                if (characters == kValueLimit)
                    break;
                ++characters;
            }
            value.end = end;
        } else {
            value.end = value.begin + kValueLimit;
        }
    }
    return codepage::decode(QByteArrayView(data).sliced(value.begin, value.size()), page);
}

std::optional<QString> lookup(const QString &path, const QString &section, const QString &key)
{
    const std::optional<QByteArray> data = readFile(path);
    if (!data)
        return std::nullopt;
    return lookupIn(*data, codepage::detect(*data), section, key);
}

// Zero or not, when the text is an integer: decimal with an optional sign, or
// hexadecimal after "0x" when more than two characters long.
std::optional<bool> integerIsNonZero(QStringView text)
{
    qsizetype i = 0;
    bool hex = false;
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
        hex = true;
        i = 2;
    } else if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    bool nonZero = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit)
            return std::nullopt;
        nonZero = nonZero || c != '0';
    }
    return nonZero;
}

// The break style of new lines: the file's first one, CR LF for a new file.
QByteArray lineBreakOf(QByteArrayView data)
{
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\n')
            return "\n";
        if (data[i] == '\r')
            return i + 1 < data.size() && data[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\r\n";
}

// The value as stored, so that reading it gives it back.
QString storedForm(const QString &value)
{
    QString text = value;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    const QChar last = text.back();
    const bool blankAtEnd = first == u' ' || first == u'\t' || last == u' ' || last == u'\t';
    const bool quoted = text.size() >= 2 && (first == u'"' || first == u'\'') && last == first;
    return blankAtEnd || quoted ? u'"' + text + u'"' : text;
}

// The file's bytes with the one value written, in the file's code page;
// nullopt when that page cannot hold the value, or when the result would no
// longer read in it (a Windows-1251 file that turns into valid UTF-8).
std::optional<QByteArray> withValue(QByteArray data, CodePage page, const QString &section, const QString &key,
                                    const QString &value)
{
    bool valueHeld = true, sectionHeld = true, keyHeld = true;
    const QByteArray stored = codepage::encode(storedForm(value), page, &valueHeld);
    const QByteArray sectionName = codepage::encode(section, page, &sectionHeld);
    const QByteArray keyName = codepage::encode(key, page, &keyHeld);
    if (!valueHeld || !sectionHeld || !keyHeld)
        return std::nullopt;

    const qsizetype start = textStart(data, page);
    const Location loc = locate(data, start, NameMatcher(section, page), NameMatcher(key, page));
    const QByteArray eol = lineBreakOf(data);
    const QByteArray keyLine = keyName + '=' + stored + eol;
    if (loc.value) {
        data.replace(loc.value->begin, loc.value->size(), stored);
    } else if (loc.sectionFound) {
        const bool broken = isBreak(data[loc.sectionEnd - 1]);
        data.insert(loc.sectionEnd, broken ? keyLine : eol + keyLine);
    } else {
        if (data.size() > start && !isBreak(data.back()))
            data += eol;
        data += '[' + sectionName + ']' + eol + keyLine;
    }
    // Plain ASCII reads alike in both.
    const bool ascii = std::all_of(data.cbegin(), data.cend(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii && codepage::detect(data) != page)
        return std::nullopt;
    return data;
}

} // namespace

QString readString(const QString &path, const QString &section, const QString &key, const QString &def)
{
    return lookup(path, section, key).value_or(def);
}

Snapshot::Snapshot(const QString &path) : data_(readFile(path))
{
    if (data_)
        page_ = codepage::detect(*data_);
}

QString Snapshot::readString(const QString &section, const QString &key, const QString &def) const
{
    if (!data_)
        return def;
    return lookupIn(*data_, page_, section, key).value_or(def);
}

bool readBool(const QString &path, const QString &section, const QString &key, bool def)
{
    const std::optional<QString> value = lookup(path, section, key);
    if (!value)
        return def;
    return integerIsNonZero(*value).value_or(def);
}

void writeString(const QString &path, const QString &section, const QString &key, const QString &value)
{
    writeStrings(path, section, {{key, value}});
}

void writeStrings(const QString &path, const QString &section, const QList<std::pair<QString, QString>> &values)
{
    const QString failure = QStringLiteral("Unable to write to %1").arg(path);

    QByteArray data;
    CodePage page = CodePage::Utf8;
    QFile existing(path);
    if (existing.exists()) {
        // What cannot be read cannot be kept, so it is not overwritten.
        if (!existing.open(QIODevice::ReadOnly))
            throw FileError(failure);
        data = existing.readAll();
        if (existing.error() != QFileDevice::NoError)
            throw FileError(failure);
        existing.close();
        page = codepage::detect(data);
    }

    const auto withValues = [&](QByteArray bytes, CodePage in) -> std::optional<QByteArray> {
        for (const auto &[key, value] : values) {
            std::optional<QByteArray> next = withValue(std::move(bytes), in, section, key, value);
            if (!next)
                return std::nullopt;
            bytes = *std::move(next);
        }
        return bytes;
    };
    std::optional<QByteArray> written = withValues(data, page);
    if (!written) {
        // The change cannot stay in Windows-1251 without another value
        // reading differently: the whole file goes to UTF-8, every value
        // reading as before.
        written = withValues(codepage::decode(data, page).toUtf8(), CodePage::Utf8);
    }
    data = *std::move(written);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || commitSynced(file).has_value())
        throw FileError(failure);
}

void writeBool(const QString &path, const QString &section, const QString &key, bool value)
{
    writeString(path, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace ini

} // namespace platform
