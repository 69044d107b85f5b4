#include "platform/fileerror.h"
#include "platform/inifile.h"
#include "support/files.h"
#include "support/filesystemlimits.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace platform;

namespace {

const QString kDefault = QStringLiteral("<default>");

QByteArray cp1251(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'Ё')
            out += '\xA8';
        else if (u == u'ё')
            out += '\xB8';
        else if (u >= 0x0410 && u <= 0x044F)
            out += char(0xC0 + (u - 0x0410));
        else
            out += char(u);
    }
    return out;
}

} // namespace

class IniTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readString_data();
    void readString();
    void valueLimit_data();
    void valueLimit();
    void missingOrUnreadableFileGivesDefault();
    void binaryGarbageNeverFails();
    void hugeFile();
    void everyReadOpensTheFile();
    void aSnapshotReadsTheFileOnce();

    void readBool_data();
    void readBool();

    void write_data();
    void write();
    void writeBoolWritesDigits();
    void otherValuesReadAsBefore_data();
    void otherValuesReadAsBefore();
    void severalValuesInOneWrite_data();
    void severalValuesInOneWrite();
    void failedWriteKeepsFile_data();
    void failedWriteKeepsFile();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

void IniTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(QStringLiteral("config.ini"));
}

void IniTest::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray lang = "[LANGUAGE]\r\nForm1newm=New\r\n";
    QTest::newRow("plain") << lang << "LANGUAGE" << "Form1newm" << "New";
    QTest::newRow("section in other case") << QByteArray("[language]\r\nForm1newm=New\r\n")
                                           << "LANGUAGE" << "Form1newm" << "New";
    QTest::newRow("key in other case") << QByteArray("[LANGUAGE]\r\nFORM1NEWM=New\r\n")
                                       << "LANGUAGE" << "Form1newm" << "New";
    QTest::newRow("asked in other case") << lang << "Language" << "form1NEWM" << "New";
    QTest::newRow("cyrillic names, utf-8") << QString("[Раздел]\nКлючЁ=да\n").toUtf8()
                                           << "РАЗДЕЛ" << "ключё" << "да";
    QTest::newRow("cyrillic names, windows-1251") << cp1251("[Раздел]\nКлючЁ=да\n")
                                                  << "раздел" << "КЛЮЧё" << "да";
    QTest::newRow("windows-1251 value") << cp1251("[MESSAGES]\r\nGoto=Перейти к строке\r\n")
                                        << "MESSAGES" << "Goto" << "Перейти к строке";
    QTest::newRow("double quotes") << QString("[LANGUAGE]\r\nForm1newb=\"Новый документ\"\r\n").toUtf8()
                                   << "LANGUAGE" << "Form1newb" << "Новый документ";
    QTest::newRow("single quotes") << QByteArray("[A]\nk='a b'\n") << "A" << "k" << "a b";
    QTest::newRow("blanks inside quotes kept") << QByteArray("[A]\nk=\" a \"\n") << "A" << "k" << " a ";
    QTest::newRow("one pair only") << QByteArray("[A]\nk=\"\"a\"\"\n") << "A" << "k" << "\"a\"";
    QTest::newRow("unpaired quote") << QByteArray("[A]\nk=\"abc\n") << "A" << "k" << "\"abc";
    QTest::newRow("mixed quotes") << QByteArray("[A]\nk=\"abc'\n") << "A" << "k" << "\"abc'";
    QTest::newRow("lone quote") << QByteArray("[A]\nk=\"\n") << "A" << "k" << "\"";
    QTest::newRow("quotes inside") << QByteArray("[A]\nk=a \"b\" c\n") << "A" << "k" << "a \"b\" c";
    QTest::newRow("empty quotes") << QByteArray("[A]\nk=\"\"\n") << "A" << "k" << "";
    QTest::newRow("blanks around key and value")
        << QByteArray("[A]\n \t k \t=\t  value  with\tinner  \t\n") << "A" << "k" << "value  with\tinner";
    QTest::newRow("blanks around section name") << QByteArray("  [ A ]\nk=1\n") << "A" << "k" << "1";
    QTest::newRow("text after section bracket") << QByteArray("[A] ; note\nk=1\n") << "A" << "k" << "1";
    QTest::newRow("key with inner blank") << QByteArray("[A]\nmy key = x\n") << "A" << "my key" << "x";
    QTest::newRow("value holding =") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << "a=b";
    QTest::newRow("empty value") << QByteArray("[A]\nk=\nj=2\n") << "A" << "k" << "";
    QTest::newRow("blank value") << QByteArray("[A]\nk= \t \n") << "A" << "k" << "";
    QTest::newRow("missing key") << lang << "LANGUAGE" << "Form1openm" << kDefault;
    QTest::newRow("missing section") << lang << "VIEW" << "Form1newm" << kDefault;
    QTest::newRow("key of the next section") << QByteArray("[A]\n[B]\nk=1\n") << "A" << "k" << kDefault;
    QTest::newRow("key before any section") << QByteArray("k=1\n[A]\n") << "A" << "k" << kDefault;
    QTest::newRow("first key wins") << QByteArray("[A]\nk=1\nK=2\n") << "A" << "k" << "1";
    QTest::newRow("first key wins even empty") << QByteArray("[A]\nk=\nk=2\n") << "A" << "k" << "";
    QTest::newRow("first section wins") << QByteArray("[A]\nk=1\n[B]\n[a]\nk=2\n") << "A" << "k" << "1";
    QTest::newRow("only the first section counts")
        << QByteArray("[A]\nk=1\n[a]\nj=2\n") << "A" << "j" << kDefault;
    QTest::newRow("lines without = ignored") << QByteArray("[A]\njunk\n[B\nk=1\n") << "A" << "k" << "1";
    QTest::newRow("unclosed bracket is no section")
        << QByteArray("[A]\n[B=x\nk=1\n") << "A" << "k" << "1";
    QTest::newRow("cr only") << QByteArray("[A]\rk=1\rj=2\r[B]\rj=3") << "A" << "j" << "2";
    QTest::newRow("cr only, next section") << QByteArray("[A]\rk=1\r[B]\rj=3") << "B" << "j" << "3";
    QTest::newRow("lf only") << QByteArray("[A]\nk=1\nj=2\n") << "A" << "j" << "2";
    QTest::newRow("no final break") << QByteArray("[A]\r\nk=last") << "A" << "k" << "last";
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A" << "k" << "1";
    QTest::newRow("empty file") << QByteArray() << "A" << "k" << kDefault;
}

void IniTest::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    writeBytes(path_, file);
    QCOMPARE(ini::readString(path_, section, key, kDefault), expected);
    QCOMPARE(ini::Snapshot(path_).readString(section, key, kDefault), expected);
}

void IniTest::valueLimit_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ascii 2047") << QByteArray(2047, 'a') << QString(2047, u'a');
    QTest::newRow("ascii 2048") << QByteArray(2048, 'a') << QString(2047, u'a');
    QTest::newRow("ascii 5000") << QByteArray(5000, 'a') << QString(2047, u'a');
    QTest::newRow("quotes go first") << '"' + QByteArray(2047, 'a') + '"' << QString(2047, u'a');
    // Characters count, not bytes: a letter of two bytes is one character.
    QTest::newRow("two-byte letters under the limit") << QString(1100, u'Ж').toUtf8() << QString(1100, u'Ж');
    QTest::newRow("two-byte letters") << QString(2100, u'Ж').toUtf8() << QString(2047, u'Ж');
    QTest::newRow("two-byte letters after one ascii")
        << "a" + QString(2100, u'Ж').toUtf8() << "a" + QString(2046, u'Ж');
    QTest::newRow("three-byte characters") << QString(2100, u'€').toUtf8() << QString(2047, u'€');
    QTest::newRow("four-byte characters")
        << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(2100).toUtf8()
        << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(2047);
    QTest::newRow("windows-1251") << QByteArray(3000, '\xC6') << QString(2047, u'Ж');
}

void IniTest::valueLimit()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    writeBytes(path_, "[A]\r\nk=" + value + "\r\nj=after\r\n");
    QCOMPARE(ini::readString(path_, "A", "k", kDefault), expected);
    QCOMPARE(ini::readString(path_, "A", "j", kDefault), QStringLiteral("after"));
    const ini::Snapshot snapshot(path_);
    QCOMPARE(snapshot.readString("A", "k", kDefault), expected);
    QCOMPARE(snapshot.readString("A", "j", kDefault), QStringLiteral("after"));
}

void IniTest::missingOrUnreadableFileGivesDefault()
{
    QCOMPARE(ini::readString(path_, "A", "k", kDefault), kDefault);
    QCOMPARE(ini::readBool(path_, "A", "k", true), true);
    QCOMPARE(ini::readBool(path_, "A", "k", false), false);

    QCOMPARE(ini::Snapshot(path_).readString("A", "k", kDefault), kDefault);

    QVERIFY(QDir(dir_->path()).mkdir("config.ini"));
    QCOMPARE(ini::readString(path_, "A", "k", kDefault), kDefault);
    QCOMPARE(ini::readBool(path_, "A", "k", true), true);
    QCOMPARE(ini::Snapshot(path_).readString("A", "k", kDefault), kDefault);
}

void IniTest::binaryGarbageNeverFails()
{
    QRandomGenerator random(1147);
    QByteArray garbage(256 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    writeBytes(path_, garbage);
    QCOMPARE(ini::readString(path_, "VIEW", "Toolbar1", kDefault), kDefault);
    QCOMPARE(ini::readBool(path_, "VIEW", "Toolbar1", true), true);

    // A section among the garbage is still found, read as Windows-1251.
    writeBytes(path_, garbage + "\r\n[VIEW]\r\nToolbar1=\xC4\xC0\r\n" + garbage);
    QCOMPARE(ini::readString(path_, "VIEW", "Toolbar1", kDefault), QStringLiteral("ДА"));

    ini::writeBool(path_, "VIEW", "Toolbar1", false);
    QCOMPARE(fileBytes(path_), garbage + "\r\n[VIEW]\r\nToolbar1=0\r\n" + garbage);
}

void IniTest::hugeFile()
{
    const QByteArray filler = QByteArray("; filler line of a large file\r\n").repeated(50 * 1024 * 1024 / 31);
    writeBytes(path_, filler + "[VIEW]\r\nToolbar1=0\r\n");
    QCOMPARE(ini::readBool(path_, "VIEW", "Toolbar1", true), false);
    ini::writeBool(path_, "VIEW", "Toolbar2", false);
    QCOMPARE(fileBytes(path_), filler + "[VIEW]\r\nToolbar1=0\r\nToolbar2=0\r\n");
}

void IniTest::everyReadOpensTheFile()
{
    writeBytes(path_, "[MESSAGES]\r\nLinecol=%d:%d\r\n");
    QCOMPARE(ini::readString(path_, "MESSAGES", "Linecol", kDefault), QStringLiteral("%d:%d"));
    writeBytes(path_, "[MESSAGES]\r\nLinecol=%d/%d\r\n");
    QCOMPARE(ini::readString(path_, "MESSAGES", "Linecol", kDefault), QStringLiteral("%d/%d"));
}

void IniTest::aSnapshotReadsTheFileOnce()
{
    writeBytes(path_, "[MESSAGES]\r\nLinecol=%d:%d\r\n");
    const ini::Snapshot snapshot(path_);
    writeBytes(path_, "[MESSAGES]\r\nLinecol=%d/%d\r\nGoto=Go\r\n");
    QCOMPARE(snapshot.readString("MESSAGES", "Linecol", kDefault), QStringLiteral("%d:%d"));
    QCOMPARE(snapshot.readString("MESSAGES", "Goto", kDefault), kDefault);
}

void IniTest::readBool_data()
{
    QTest::addColumn<QByteArray>("value");
    // 0 false, 1 true, -1 the default
    QTest::addColumn<int>("expected");

    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("2") << QByteArray("2") << 1;
    QTest::newRow("-1") << QByteArray("-1") << 1;
    QTest::newRow("+0") << QByteArray("+0") << 0;
    QTest::newRow("-0") << QByteArray("-0") << 0;
    QTest::newRow("00") << QByteArray("00") << 0;
    QTest::newRow("long number") << QByteArray("99999999999") << 1;
    QTest::newRow("blanks around") << QByteArray(" 1 ") << 1;
    QTest::newRow("quoted") << QByteArray("'0'") << 0;
    QTest::newRow("0x10") << QByteArray("0x10") << 1;
    QTest::newRow("0X0") << QByteArray("0X0") << 0;
    QTest::newRow("0xfF") << QByteArray("0xfF") << 1;
    QTest::newRow("0x alone") << QByteArray("0x") << -1;
    QTest::newRow("0xG") << QByteArray("0xG") << -1;
    QTest::newRow("hex without 0x") << QByteArray("A") << -1;
    QTest::newRow("signed hex") << QByteArray("-0x1") << -1;
    QTest::newRow("dollar hex") << QByteArray("$1") << -1;
    QTest::newRow("yes") << QByteArray("yes") << -1;
    QTest::newRow("true") << QByteArray("true") << -1;
    QTest::newRow("empty") << QByteArray("") << -1;
    QTest::newRow("sign alone") << QByteArray("-") << -1;
    QTest::newRow("trailing letter") << QByteArray("1a") << -1;
    QTest::newRow("inner blank") << QByteArray("1 0") << -1;
}

void IniTest::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);

    writeBytes(path_, "[VIEW]\r\nToolbar1=" + value + "\r\n");
    for (const bool def : {false, true})
        QCOMPARE(ini::readBool(path_, "VIEW", "Toolbar1", def), expected < 0 ? def : expected == 1);
}

void IniTest::write_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << false << QByteArray() << "VIEW" << "Toolbar1" << "1"
                              << QByteArray("[VIEW]\r\nToolbar1=1\r\n");
    QTest::newRow("empty file") << true << QByteArray() << "VIEW" << "Toolbar1" << "1"
                                << QByteArray("[VIEW]\r\nToolbar1=1\r\n");
    QTest::newRow("new section at the end") << true << QByteArray("[A]\r\nk=1\r\n") << "B" << "j" << "0"
                                            << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=0\r\n");
    QTest::newRow("new section, no final break") << true << QByteArray("[A]\r\nk=1") << "B" << "j" << "0"
                                                 << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=0\r\n");
    QTest::newRow("new section after blank lines") << true << QByteArray("[A]\r\nk=1\r\n\r\n") << "B" << "j" << "0"
                                                   << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nj=0\r\n");
    QTest::newRow("new key at the end of its section")
        << true << QByteArray("[A]\r\nk=1\r\n[B]\r\nx=2\r\n") << "A" << "j" << "0"
        << QByteArray("[A]\r\nk=1\r\nj=0\r\n[B]\r\nx=2\r\n");
    QTest::newRow("new key before trailing blank lines")
        << true << QByteArray("[A]\r\nk=1\r\n\r\n \t\r\n[B]\r\n") << "A" << "j" << "0"
        << QByteArray("[A]\r\nk=1\r\nj=0\r\n\r\n \t\r\n[B]\r\n");
    QTest::newRow("new key after a comment")
        << true << QByteArray("[A]\r\nk=1\r\n; note\r\n\r\n[B]") << "A" << "j" << "0"
        << QByteArray("[A]\r\nk=1\r\n; note\r\nj=0\r\n\r\n[B]");
    QTest::newRow("new key under a last header without break") << true << QByteArray("x=1\r\n[A]") << "A" << "j" << "0"
                                                               << QByteArray("x=1\r\n[A]\r\nj=0\r\n");
    QTest::newRow("new key, no final break") << true << QByteArray("[A]\nk=1") << "A" << "j" << "0"
                                             << QByteArray("[A]\nk=1\nj=0\n");
    QTest::newRow("lf file gets lf") << true << QByteArray("[A]\nk=1\n") << "B" << "j" << "0"
                                     << QByteArray("[A]\nk=1\n[B]\nj=0\n");
    QTest::newRow("cr file gets cr") << true << QByteArray("[A]\rk=1\r") << "A" << "j" << "0"
                                     << QByteArray("[A]\rk=1\rj=0\r");
    QTest::newRow("existing key replaced") << true << QByteArray("[A]\r\nk=1\r\nj=2\r\n") << "A" << "k" << "0"
                                           << QByteArray("[A]\r\nk=0\r\nj=2\r\n");
    QTest::newRow("blanks and spelling kept") << true << QByteArray("[a]\r\n  K =  1 \t\r\n") << "A" << "k" << "0"
                                              << QByteArray("[a]\r\n  K =  0 \t\r\n");
    QTest::newRow("quoted value replaced") << true << QByteArray("[A]\r\nk=\"1\"\r\n") << "A" << "k" << "0"
                                           << QByteArray("[A]\r\nk=0\r\n");
    QTest::newRow("empty value filled") << true << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "1"
                                        << QByteArray("[A]\r\nk=1\r\n");
    QTest::newRow("value emptied") << true << QByteArray("[A]\r\nk=1\r\n") << "A" << "k" << ""
                                   << QByteArray("[A]\r\nk=\r\n");
    QTest::newRow("first duplicate key") << true << QByteArray("[A]\nk=1\nk=1\n") << "A" << "k" << "0"
                                         << QByteArray("[A]\nk=0\nk=1\n");
    QTest::newRow("first duplicate section") << true << QByteArray("[A]\nk=1\n[A]\nj=1\n") << "A" << "j" << "0"
                                             << QByteArray("[A]\nk=1\nj=0\n[A]\nj=1\n");
    QTest::newRow("mixed breaks and odd lines kept")
        << true << QByteArray("junk\r\n[A]\r\nk=1\n=x\r; c\r\n[B\n[B]\rj=1\r\n\x01\x02\n")
        << "B" << "j" << "0"
        << QByteArray("junk\r\n[A]\r\nk=1\n=x\r; c\r\n[B\n[B]\rj=0\r\n\x01\x02\n");
    QTest::newRow("byte-order mark kept") << true << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "a" << "K" << "0"
                                          << QByteArray("\xEF\xBB\xBF[A]\r\nk=0\r\n");
    QTest::newRow("byte-order mark alone") << true << QByteArray("\xEF\xBB\xBF") << "A" << "k" << "1"
                                           << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n");
    QTest::newRow("windows-1251 file stays windows-1251")
        << true << cp1251("[LANGUAGE]\r\nForm1newm=Новый\r\n[VIEW]\r\nToolbar1=1\r\n")
        << "LANGUAGE" << "Form1openm" << "Открыть"
        << cp1251("[LANGUAGE]\r\nForm1newm=Новый\r\nForm1openm=Открыть\r\n[VIEW]\r\nToolbar1=1\r\n");
    QTest::newRow("windows-1251 cyrillic names") << true << cp1251("[Вид]\r\nПанель=1\r\n")
                                                 << "ВИД" << "панель" << "0" << cp1251("[Вид]\r\nПанель=0\r\n");
    QTest::newRow("utf-8 file stays utf-8") << true << QString("[A]\r\nk=Да\r\n").toUtf8() << "A" << "k" << "Нет"
                                            << QString("[A]\r\nk=Нет\r\n").toUtf8();
    QTest::newRow("new file is utf-8") << false << QByteArray() << "Раздел" << "Ключ" << "Значение"
                                       << QString("[Раздел]\r\nКлюч=Значение\r\n").toUtf8();
    QTest::newRow("blanks at the ends quoted") << false << QByteArray() << "A" << "k" << " a\t"
                                               << QByteArray("[A]\r\nk=\" a\t\"\r\n");
    QTest::newRow("enclosing quotes quoted") << false << QByteArray() << "A" << "k" << "'x'"
                                             << QByteArray("[A]\r\nk=\"'x'\"\r\n");
    QTest::newRow("inner quotes as they are") << false << QByteArray() << "A" << "k" << "a \"b\""
                                              << QByteArray("[A]\r\nk=a \"b\"\r\n");
    QTest::newRow("line breaks become spaces") << false << QByteArray() << "A" << "k" << "a\r\nb\rc"
                                               << QByteArray("[A]\r\nk=a  b c\r\n");
}

void IniTest::write()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    if (exists)
        writeBytes(path_, before);
    ini::writeString(path_, section, key, value);
    QCOMPARE(fileBytes(path_), after);

    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    QCOMPARE(ini::readString(path_, section, key, kDefault), expected);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
}

void IniTest::writeBoolWritesDigits()
{
    ini::writeBool(path_, "VIEW", "Toolbar1", true);
    QCOMPARE(fileBytes(path_), QByteArray("[VIEW]\r\nToolbar1=1\r\n"));
    QCOMPARE(ini::readBool(path_, "VIEW", "Toolbar1", false), true);
    ini::writeBool(path_, "view", "TOOLBAR1", false);
    QCOMPARE(fileBytes(path_), QByteArray("[VIEW]\r\nToolbar1=0\r\n"));
    QCOMPARE(ini::readBool(path_, "VIEW", "Toolbar1", true), false);
}

void IniTest::otherValuesReadAsBefore_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");   // for k in [A]; j stays
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("windows-1251 kept") << cp1251("[A]\r\nk=Нет\r\nj=Да\r\n") << "Открыть"
                                       << cp1251("[A]\r\nk=Открыть\r\nj=Да\r\n");
    // Bytes D0 AF read "РЇ" in Windows-1251 and "Я" as UTF-8: once the value's
    // letters are gone, the file would be valid UTF-8.
    QTest::newRow("windows-1251 that would read as UTF-8")
        << cp1251("[A]\r\nk=Нет\r\n") + "j=\xD0\xAF\r\n" << "1" << QString("[A]\r\nk=1\r\nj=РЇ\r\n").toUtf8();
    QTest::newRow("a value windows-1251 cannot hold") << cp1251("[A]\r\nk=Нет\r\nj=Да\r\n") << "✓ Да"
                                                      << QString("[A]\r\nk=✓ Да\r\nj=Да\r\n").toUtf8();
    QTest::newRow("0x98 survives the change to UTF-8") << QByteArray("[A]\r\nk=\xCD\r\nj=\x98\r\n") << "€ ✓"
                                                       << QString("[A]\r\nk=€ ✓\r\nj=\u0098\r\n").toUtf8();
    QTest::newRow("windows-1251 left plain ascii") << cp1251("[A]\r\nk=Нет\r\nj=x\r\n") << "1"
                                                   << QByteArray("[A]\r\nk=1\r\nj=x\r\n");
    QTest::newRow("utf-8 takes any character") << QString("[A]\r\nk=Нет\r\nj=Да\r\n").toUtf8() << "✓"
                                               << QString("[A]\r\nk=✓\r\nj=Да\r\n").toUtf8();
}

void IniTest::otherValuesReadAsBefore()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    writeBytes(path_, before);
    const QString other = ini::readString(path_, "A", "j", kDefault);
    ini::writeString(path_, "A", "k", value);
    QCOMPARE(fileBytes(path_), after);
    QCOMPARE(ini::readString(path_, "A", "k", kDefault), value);
    QCOMPARE(ini::readString(path_, "A", "j", kDefault), other);
}

using Values = QList<std::pair<QString, QString>>;

void IniTest::severalValuesInOneWrite_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Values>("values");   // all in [A]
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new section") << QByteArray("[B]\r\nx=1\r\n") << Values{{"k", "1"}, {"j", " two "}}
                                 << QByteArray("[B]\r\nx=1\r\n[A]\r\nk=1\r\nj=\" two \"\r\n");
    QTest::newRow("replaced and added") << QByteArray("[A]\r\nk=1\r\nj=2\r\n[B]\r\n")
                                        << Values{{"j", ""}, {"i", "3"}, {"k", "4"}}
                                        << QByteArray("[A]\r\nk=4\r\nj=\r\ni=3\r\n[B]\r\n");
    // One value that Windows-1251 cannot hold sends every value to UTF-8.
    QTest::newRow("one value turns the file to UTF-8")
        << cp1251("[A]\r\nk=Нет\r\n") << Values{{"k", "Да"}, {"j", "✓"}}
        << QString("[A]\r\nk=Да\r\nj=✓\r\n").toUtf8();
}

void IniTest::severalValuesInOneWrite()
{
    QFETCH(QByteArray, before);
    QFETCH(Values, values);
    QFETCH(QByteArray, after);

    writeBytes(path_, before);
    ini::writeStrings(path_, "A", values);
    QCOMPARE(fileBytes(path_), after);
    for (const auto &[key, value] : values)
        QCOMPARE(ini::readString(path_, "A", key, kDefault), value);
}

void IniTest::failedWriteKeepsFile_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("folder missing") << "missing";
    QTest::newRow("parent is a file") << "file";
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("read-only folder") << "read-only folder";
}

void IniTest::failedWriteKeepsFile()
{
    QFETCH(QString, where);

    const QByteArray original = "[VIEW]\r\nToolbar1=1\r\n";
    QString path = path_;
    QString folder = dir_->path();
    if (where == "missing") {
        path = dir_->filePath("missing/config.ini");
    } else if (where == "file") {
        writeBytes(dir_->filePath("plain"), original);
        path = dir_->filePath("plain/config.ini");
    } else if (where == "folder") {
        QVERIFY(QDir(folder).mkdir("config.ini"));
    } else {
        writeBytes(path, original);
        if (where == "read-only file") {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        } else {
            folder = dir_->filePath("locked");
            path = folder + "/config.ini";
            QVERIFY(QDir(dir_->path()).mkdir("locked"));
            writeBytes(path, original);
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
    }
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    std::optional<PermissionsBind> bound;
    if (where.startsWith("read-only"))
        QVERIFY(bound.emplace().ok());

    try {
        ini::writeBool(path, "VIEW", "Toolbar1", false);
        QFAIL("no error");
    } catch (const FileError &error) {
        QCOMPARE(error.message(), "Unable to write to " + path);
    }
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    if (where.startsWith("read-only")) {
        QCOMPARE(fileBytes(path), original);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QTEST_GUILESS_MAIN(IniTest)
#include "tst_platform_ini.moc"
