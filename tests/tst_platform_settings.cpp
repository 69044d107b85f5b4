#include "platform/fileerror.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/programfolders.h"
#include "platform/settings.h"
#include "support/files.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void fileInProgramFolder();
    void withoutFileEverythingIsDefault();
    void viewFlagsRoundTrip();
    void failedWriteNamesTheFile();

    void messageDefaults_data();
    void messageDefaults();
    void messageKeysAreDistinct();
    void messagesReadAfreshFromFile();
    void shippedEnglishFileHasEveryMessage();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
};

void SettingsTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = dir_->path() + "/";
}

void SettingsTest::fileInProgramFolder()
{
    QCOMPARE(Settings(ProgramFolders::single(folder_)).path(), folder_ + "config.ini");
}

void SettingsTest::withoutFileEverythingIsDefault()
{
    const Settings settings(ProgramFolders::single(folder_));
    QCOMPARE(settings.text("LANGUAGE", "Form1newm", "Создать"), QStringLiteral("Создать"));
    QCOMPARE(settings.boolean("VIEW", "Toolbar1", true), true);
    for (const Message m : allMessages())
        QCOMPARE(readMessage(settings, m), messageDefault(m));
    QVERIFY(!QFile::exists(settings.path()));
}

void SettingsTest::viewFlagsRoundTrip()
{
    Settings settings(ProgramFolders::single(folder_));
    settings.writeBool("VIEW", "Toolbar2", false);
    settings.writeBool("VIEW", "Statusbar1", true);
    QCOMPARE(settings.boolean("VIEW", "Toolbar2", true), false);
    QCOMPARE(settings.boolean("VIEW", "Statusbar1", false), true);
    QCOMPARE(settings.boolean("VIEW", "Toolbar1", true), true);

    QFile file(settings.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[VIEW]\r\nToolbar2=0\r\nStatusbar1=1\r\n"));
}

void SettingsTest::failedWriteNamesTheFile()
{
    const QString folder = folder_ + "gone/";
    Settings settings(ProgramFolders::single(folder));
    try {
        settings.writeBool("VIEW", "Coolbar", true);
        QFAIL("no error");
    } catch (const FileError &error) {
        QCOMPARE(error.message(), "Unable to write to " + folder + "config.ini");
    }
}

void SettingsTest::messageDefaults_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    const QString separated = QStringLiteral("Введите параметры через знак \"\\\"");
    QTest::newRow("Closepr") << Message::Closepr << "Closepr" << "Действительно ли Вы хотите выйти?";
    QTest::newRow("Linecol") << Message::Linecol << "Linecol" << "Стр: %d  Кол: %d";
    QTest::newRow("SaveFile") << Message::SaveFile << "SaveFile"
                              << "Файл не сохранён! Вы действительно хотите выйти?";
    QTest::newRow("Goto") << Message::Goto << "Goto" << "Перейти к строке";
    QTest::newRow("Gotocap") << Message::Gotocap << "Gotocap" << "Переход";
    QTest::newRow("List") << Message::List << "List" << separated;
    QTest::newRow("Listcap") << Message::Listcap << "Listcap" << "Создание списка";
    QTest::newRow("Table") << Message::Table << "Table" << separated;
    QTest::newRow("Tablecap") << Message::Tablecap << "Tablecap" << "Создание таблицы";
    QTest::newRow("DBTable") << Message::DBTable << "DBTable" << separated;
    QTest::newRow("DBTablecap") << Message::DBTablecap << "DBTablecap" << "Создание таблицы на основе БД";
    QTest::newRow("Changestr") << Message::Changestr << "Changestr" << "Введите параметры через знак \"~\"";
    QTest::newRow("Changestrcap") << Message::Changestrcap << "Changestrcap" << "Изменение строк";
    QTest::newRow("Recovercap") << Message::Recovercap << "Recovercap" << "Восстановление документов";
    QTest::newRow("Recover") << Message::Recover << "Recover"
                             << "Эти документы не были сохранены. Восстановить их?";
    QTest::newRow("Recoverall") << Message::Recoverall << "Recoverall" << "Восстановить все";
    QTest::newRow("Recoversel") << Message::Recoversel << "Recoversel" << "Восстановить выбранные";
    QTest::newRow("Recoverdrop") << Message::Recoverdrop << "Recoverdrop" << "Удалить";
    QTest::newRow("Recovernew") << Message::Recovernew << "Recovernew" << "новый документ";
    QTest::newRow("Recoverchanged") << Message::Recoverchanged << "Recoverchanged" << "файл изменён после копии";
    QTest::newRow("Recoverbad") << Message::Recoverbad << "Recoverbad" << "копия повреждена";
}

void SettingsTest::messageDefaults()
{
    QFETCH(Message, message);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(messageKey(message), key);
    QCOMPARE(messageDefault(message), text);
}

void SettingsTest::messageKeysAreDistinct()
{
    QSet<QString> keys;
    for (const Message m : allMessages()) {
        keys.insert(messageKey(m));
        QVERIFY(!messageDefault(m).isEmpty());
    }
    QCOMPARE(keys.size(), allMessages().size());
    // The designed messages come first, the program's own after them.
    QCOMPARE(messageKey(allMessages().at(13)), QStringLiteral("Changestrcap"));
    const QString about = messageDefault(Message::About);
    QVERIFY(about.contains("Quillstone 6.0"));
    QVERIFY(about.contains("@"));
}

void SettingsTest::messagesReadAfreshFromFile()
{
    const Settings settings(ProgramFolders::single(folder_));
    writeBytes(settings.path(), "[messages]\r\nLINECOL=Ln %d, Col %d\r\nGoto=\r\n");
    QCOMPARE(readMessage(settings, Message::Linecol), QStringLiteral("Ln %d, Col %d"));
    QCOMPARE(readMessage(settings, Message::Goto), QString());
    QCOMPARE(readMessage(settings, Message::Gotocap), messageDefault(Message::Gotocap));

    writeBytes(settings.path(), "[MESSAGES]\r\nLinecol=%d:%d\r\n");
    QCOMPARE(readMessage(settings, Message::Linecol), QStringLiteral("%d:%d"));
    QCOMPARE(readMessage(settings, Message::Goto), messageDefault(Message::Goto));
}

void SettingsTest::shippedEnglishFileHasEveryMessage()
{
    const QString path = QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini");
    QVERIFY(QFile::exists(path));
    // The lock keys' names are written alike in both languages.
    const QList<Message> alike{Message::PanelCaps, Message::PanelScroll, Message::PanelNum, Message::PanelInsert};
    for (const Message m : allMessages()) {
        const QString text = ini::readString(path, "MESSAGES", messageKey(m), QString());
        QVERIFY2(!text.isEmpty(), qPrintable(messageKey(m)));
        QVERIFY2(alike.contains(m) || text != messageDefault(m), qPrintable(messageKey(m)));
        // The file, printer, sizes and reasons named in a message reach the English text too.
        for (const char *place : {"%1", "%2", "%3"})
            QVERIFY2(text.count(QLatin1String(place)) == messageDefault(m).count(QLatin1String(place)),
                     qPrintable(messageKey(m)));
    }
    QCOMPARE(ini::readString(path, "MESSAGES", "Linecol", QString()).count("%d"), 2);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_platform_settings.moc"
