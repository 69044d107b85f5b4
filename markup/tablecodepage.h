#pragma once
// The code page of a table's texts: from the dBASE language-driver byte, the
// Paradox header's code-page number or a .cpg file beside the table. Where
// none names a code page we know, every text is read by the document rule
// (UTF-8 when valid, otherwise Windows-1251).

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <array>

namespace markup {

class TableCodePage {
public:
    // The document rule.
    TableCodePage() = default;
    // A Windows code-page number (437, 866, 1251, 65001 for UTF-8); 0 or one
    // we cannot decode gives the document rule.
    explicit TableCodePage(int number);

    // The number this reads by; 0 for the document rule.
    int number() const { return number_; }
    void appendDecoded(QString &out, QByteArrayView bytes) const;
    QString decode(QByteArrayView bytes) const;

private:
    enum class Kind { DocumentRule, Utf8, Windows1251, SingleByte, MultiByte };
    Kind kind_ = Kind::DocumentRule;
    int number_ = 0;
    std::array<char16_t, 256> table_{}; // SingleByte
    QByteArray decoderName_;            // MultiByte
};

// The code page of a table whose files name none, chosen once for the whole
// table from a sample of its texts: UTF-8 when every one of them is valid
// UTF-8; otherwise cp866 or Windows-1251, whichever reads more of their bytes
// above 0x7F as Cyrillic letters (any other character there counts against
// it); the document rule when no byte is above 0x7F or the two tie.
class CodePageGuess {
public:
    void add(QByteArrayView text);
    TableCodePage result() const;

private:
    bool high_ = false;
    bool utf8_ = true;
    qint64 cp866_ = 0;
    qint64 windows1251_ = 0;
};

// The code page a dBASE language-driver byte stands for; 0 when unknown.
int codePageOfLanguageDriver(quint8 driver);
// The code page a .cpg file names ("UTF-8", "1251", "CP866", "ANSI 1251",
// "windows-1251"); 0 when it names none we know.
int codePageOfCpgText(QByteArrayView text);

} // namespace markup
