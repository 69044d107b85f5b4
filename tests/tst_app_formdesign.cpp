// The frame as designed: its components, default texts, shortcuts and menu
// order, and the interface language applied over the same design table.

#include "app/formdesign.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "support/framefixture.h"

#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

bool localised(Kind kind)
{
    return kind == Kind::TMenuItem || kind == Kind::TToolButton || kind == Kind::TComboBox
           || kind == Kind::TColorBox || kind == Kind::TButton || kind == Kind::TToolBar;
}

// The LANGUAGE keys the frame reads: its caption and every localised component.
QSet<QString> languageKeys()
{
    QSet<QString> keys{QStringLiteral("Form1")};
    for (const Component &c : frameDesign())
        if (localised(c.kind))
            keys.insert(QStringLiteral("Form1") + QLatin1String(c.name));
    return keys;
}

QMap<QString, QStringList> sectionsOf(const QByteArray &ini)
{
    QMap<QString, QStringList> sections;
    QString current;
    for (const QByteArray &raw : ini.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            current = line.mid(1, line.size() - 2);
        else if (line.contains(QLatin1Char('=')))
            sections[current].append(line.left(line.indexOf(QLatin1Char('='))).trimmed());
    }
    return sections;
}

// The help pages shipped in the program folder, by file name.
QMap<QString, QString> helpPages()
{
    QMap<QString, QString> pages;
    const QDir folder(QStringLiteral(QS_SOURCE_DIR "/programfolder"));
    for (const QString &name : folder.entryList({QStringLiteral("Help*.html")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            pages.insert(name, QString::fromUtf8(file.readAll()));
    }
    return pages;
}

// The keys a help page gives a command: each marked <span data-command="name">.
QMultiMap<QString, QKeySequence> helpKeys(const QString &page)
{
    static const QRegularExpression mark(QStringLiteral("<span data-command=\"([^\"]+)\">(.*?)</span>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QMultiMap<QString, QKeySequence> keys;
    for (const QRegularExpressionMatch &m : mark.globalMatch(page))
        keys.insert(m.captured(1), QKeySequence(m.captured(2).remove(tag), QKeySequence::PortableText));
    return keys;
}

} // namespace

class FormDesignTest : public QObject {
    Q_OBJECT
private slots:
    void everyComponentIsBuiltOnceUnderItsName();
    void defaultTexts_data();
    void defaultTexts();
    void menuShortcutsAsTheHelpGivesThem_data();
    void menuShortcutsAsTheHelpGivesThem();
    void everyKeyTheHelpGivesIsItsCommands();
    void topLevelMenusInDesignOrder();
    void everyCommandRunsWithAndWithoutADocument();
    void changeLangSetsTheTextOfEachKind();
    void changeLangEdgeCases_data();
    void changeLangEdgeCases();
    void separatorsTurnIntoItemsAndBack();
    void documentWindowTextsUseTheWindowName();
    void shippedEnglishFileHasExactlyTheKeysTheProgramReads();
};

void FormDesignTest::everyComponentIsBuiltOnceUnderItsName()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QSet<QString> names;
    for (const Component &c : frameDesign()) {
        const QString name = QLatin1String(c.name);
        QVERIFY2(!names.contains(name), qPrintable(name + " twice in the design"));
        names.insert(name);
        switch (c.kind) {
        case Kind::TMenuItem:
        case Kind::TToolButton: {
            // One action per component; a submenu's is its QMenu's, which the frame owns.
            QCOMPARE(frame.findChildren<QAction *>(name).size(), 1);
            QCOMPARE(frame.action(name)->objectName(), name);
            break;
        }
        case Kind::TComboBox:
        case Kind::TColorBox:
            QVERIFY2(frame.findChild<QComboBox *>(name), qPrintable(name));
            break;
        case Kind::TButton:
            QVERIFY2(frame.findChild<QPushButton *>(name), qPrintable(name));
            break;
        case Kind::TToolBar:
            QVERIFY2(frame.findChild<QToolBar *>(name), qPrintable(name));
            break;
        case Kind::TPopupMenu:
            QVERIFY2(frame.popupMenu(name), qPrintable(name));
            break;
        case Kind::TStatusBar:
            QVERIFY2(frame.findChild<QWidget *>(name), qPrintable(name));
            break;
        default:
            break;
        }
    }
}

void FormDesignTest::defaultTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("newm") << "newm" << "Новый" << "" << "Ctrl+N";
    QTest::newRow("N2") << "N2" << "Сохранить как" << "" << "Ctrl+W";
    QTest::newRow("exitm") << "exitm" << "Выход" << "" << "Shift+Esc";
    QTest::newRow("delm") << "delm" << "Удалить" << "" << "Shift+Del";
    QTest::newRow("ffilenamem") << "ffilenamem" << "Полное имя файла" << "" << "Ctrl+Alt+F";
    QTest::newRow("dbtablem") << "dbtablem" << "Таблицы на основе БД" << "" << "Ctrl+Alt+T";
    QTest::newRow("chsm") << "chsm" << "Изменение строк" << "" << "Ctrl+Alt+L";
    QTest::newRow("cascm") << "cascm" << "Каскадом" << "" << "Ctrl+F1";
    QTest::newRow("helpm") << "helpm" << "Помощь" << "" << "F1";
    QTest::newRow("RusLat1") << "RusLat1" << "Rus <---> Lat" << "" << "";
    QTest::newRow("H3H31") << "H3H31" << "<h3></h3>" << "" << "";
    QTest::newRow("gotob") << "gotob" << "" << "Перейти к" << "";
    QTest::newRow("datab") << "datab" << "" << "Генератор *таблиц на осное *баз данных" << "";
    QTest::newRow("hexb") << "hexb" << "" << "Диалог выбора *цвета для *вставки в текст" << "";
}

void FormDesignTest::defaultTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, shortcut);
    FrameFixture f;
    TForm1 &frame = f.start();
    QAction *a = frame.action(name);
    QVERIFY(a);
    if (!caption.isEmpty())
        QCOMPARE(a->text(), caption);
    if (!hint.isEmpty())
        QCOMPARE(a->toolTip(), hint);
    QCOMPARE(a->shortcut(), QKeySequence(shortcut));
    QCOMPARE(frame.findChild<QPushButton *>("keycodeb")->text(), QStringLiteral("Код"));
    QCOMPARE(frame.findChild<QComboBox *>("metacb")->width(), 224);
    // New1 is maximised: the frame's caption names it.
    QCOMPARE(frame.windowTitle(), QStringLiteral("Quillstone 6.0 - [New1]"));
}

void FormDesignTest::menuShortcutsAsTheHelpGivesThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    const QList<QPair<const char *, const char *>> items = {
        {"newm", "Ctrl+N"},        {"openm", "Ctrl+O"},       {"savem", "Ctrl+S"},       {"N2", "Ctrl+W"},
        {"printm", "Ctrl+P"},      {"exitm", "Shift+Esc"},    {"undom", "Ctrl+Z"},       {"redom", "Ctrl+Y"},
        {"copym", "Ctrl+C"},       {"cutm", "Ctrl+X"},        {"pastem", "Ctrl+V"},      {"selallm", "Ctrl+A"},
        {"delm", "Shift+Del"},     {"replacem", "Ctrl+R"},    {"gotom", "Ctrl+G"},       {"findm", "Ctrl+Shift+F"},
        {"datetimem", "Ctrl+D"},   {"filenamem", "Ctrl+F"},   {"ffilenamem", "Ctrl+Alt+F"},
        {"usernamem", "Ctrl+U"},   {"filem", "Ctrl+B"},       {"colorm", "Ctrl+Alt+O"},  {"framem", "Ctrl+K"},
        {"listm", "Ctrl+L"},       {"tablem", "Ctrl+T"},      {"dbtablem", "Ctrl+Alt+T"}, {"mcolorm", "Ctrl+Alt+C"},
        {"fontm", "Ctrl+E"},       {"numm", "Ctrl+I"},        {"revm", "Ctrl+Alt+R"},    {"delspm", "Ctrl+Alt+D"},
        {"htmlm", "Ctrl+H"},       {"chsm", "Ctrl+Alt+L"},    {"runm", "Ctrl+J"},        {"cascm", "Ctrl+F1"},
        {"horzm", "Ctrl+F2"},      {"vertm", "Ctrl+F3"},      {"helpm", "F1"},           {"aboutm", "Ctrl+Q"},
        {"checkm", "F7"},          {"nextproblemm", "F8"},    {"prevproblemm", "Shift+F8"},
        {"matchtagm", "Ctrl+Shift+M"},
        {"livepreviewm", "F12"},   {"allcmdm", "Ctrl+Shift+P"},
    };
    for (const auto &[name, keys] : items)
        QTest::newRow(name) << name << keys;
}

// Each item bears the key its help row gives, in every help page.
void FormDesignTest::menuShortcutsAsTheHelpGivesThem()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    const QKeySequence wanted(keys, QKeySequence::PortableText);
    FrameFixture f;
    TForm1 &frame = f.start();
    QCOMPARE(frame.action(name)->shortcut(), wanted);
    const QMap<QString, QString> pages = helpPages();
    QVERIFY(!pages.isEmpty());
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        const QList<QKeySequence> given = helpKeys(page.value()).values(name);
        QVERIFY2(!given.isEmpty(), qPrintable(page.key() + " gives no key for " + name));
        for (const QKeySequence &key : given)
            QVERIFY2(key == wanted, qPrintable(page.key() + " gives " + name + " " + key.toString()));
    }
}

// A key a help page names belongs to a menu item that bears it.
void FormDesignTest::everyKeyTheHelpGivesIsItsCommands()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QMap<QString, QString> pages = helpPages();
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        const QMultiMap<QString, QKeySequence> keys = helpKeys(page.value());
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            const Component *c = findComponent(key.key());
            QVERIFY2(c && c->kind == Kind::TMenuItem, qPrintable(page.key() + ": no menu item " + key.key()));
            QVERIFY2(frame.action(key.key())->shortcut() == key.value(),
                     qPrintable(page.key() + " gives " + key.key() + " " + key.value().toString()));
        }
    }
}

void FormDesignTest::topLevelMenusInDesignOrder()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QStringList names;
    for (QAction *a : frame.menuBar()->actions())
        names << a->objectName();
    QCOMPARE(names, QStringList({"filemm", "editmm", "pastemm", "formatmm", "viewmm", "servm", "winsmm",
                                 "infomm", "pluginmm"}));
    QCOMPARE(names.indexOf("pluginmm"), 8);
}

void FormDesignTest::everyCommandRunsWithAndWithoutADocument()
{
    // Every dialog is cancelled by the script; no command may fail or hang.
    FrameFixture f;
    TForm1 &frame = f.start();
    for (bool withDocument : {false, true}) {
        if (!withDocument)
            FrameFixture::closeWindow(frame.ActiveDocument());
        else
            frame.NewExecute();
        for (const Component &c : frameDesign()) {
            if (c.kind != Kind::TMenuItem && c.kind != Kind::TToolButton)
                continue;
            const QString name = QLatin1String(c.name);
            if (c.separator || *c.dropDown || frame.popupMenu(name))
                continue;
            frame.action(name)->trigger();
        }
    }
}

void FormDesignTest::changeLangSetsTheTextOfEachKind()
{
    FrameFixture f;
    QByteArray ini = "[LANGUAGE]\r\nForm1=Frame caption\r\nForm1StatusBar1=never\r\n";
    for (const Component &c : frameDesign())
        if (localised(c.kind) && !c.separator)
            ini += "Form1" + QByteArray(c.name) + "=T:" + c.name + "\r\n";
    f.writeFile("config.ini", ini);
    TForm1 &frame = f.start();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Frame caption - [New1]"));
    for (const Component &c : frameDesign()) {
        if (!localised(c.kind) || c.separator)
            continue;
        const QString name = QLatin1String(c.name), want = QStringLiteral("T:") + name;
        switch (c.kind) {
        case Kind::TMenuItem:
            QCOMPARE(frame.action(name)->text(), want);
            break;
        case Kind::TToolButton:
            QCOMPARE(frame.action(name)->toolTip(), want);
            break;
        case Kind::TButton:
            QCOMPARE(frame.findChild<QPushButton *>(name)->text(), want);
            break;
        case Kind::TToolBar:
            QCOMPARE(frame.findChild<QToolBar *>(name)->windowTitle(), want);
            break;
        default:
            QCOMPARE(frame.findChild<QComboBox *>(name)->toolTip(), want);
        }
    }
}

void FormDesignTest::changeLangEdgeCases_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");   // caption for items, hint for buttons
    QTest::newRow("only one key") << QByteArray("[LANGUAGE]\nForm1newm=New\n") << "newm" << "New";
    QTest::newRow("only one key, others kept") << QByteArray("[LANGUAGE]\nForm1newm=New\n") << "openm" << "Открыть";
    QTest::newRow("case of section and key") << QByteArray("[language]\nFORM1NEWM=New\n") << "newm" << "New";
    QTest::newRow("quoted hint") << QByteArray("[LANGUAGE]\nForm1newb=\"Новый документ\"\n") << "newb"
                                 << "Новый документ";
    QTest::newRow("empty caption") << QByteArray("[LANGUAGE]\nForm1savem=\n") << "savem" << "";
    QTest::newRow("other section") << QByteArray("[MESSAGES]\nForm1newm=New\n") << "newm" << "Новый";
}

void FormDesignTest::changeLangEdgeCases()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    QFETCH(QString, text);
    FrameFixture f;
    f.writeFile("config.ini", ini);
    TForm1 &frame = f.start();
    QAction *a = frame.action(name);
    QCOMPARE(findComponent(name)->kind == Kind::TMenuItem ? a->text() : a->toolTip(), text);
}

void FormDesignTest::separatorsTurnIntoItemsAndBack()
{
    FrameFixture f;
    f.writeFile("config.ini", "[LANGUAGE]\nForm1N1=Not a separator\nForm1openm=-\nForm1keycodeb=\n");
    TForm1 &frame = f.start();
    QVERIFY(!frame.action("N1")->isSeparator());
    QCOMPARE(frame.action("N1")->text(), QStringLiteral("Not a separator"));
    frame.action("N1")->trigger();   // runs nothing
    QVERIFY(frame.action("openm")->isSeparator());
    QCOMPARE(frame.findChild<QPushButton *>("keycodeb")->text(), QString());
    // A separator's text would show as a label in its line.
    QCOMPARE(frame.action("openm")->text(), QString());
    for (const Component &c : frameDesign())
        if (c.kind == Kind::TMenuItem && c.separator && QLatin1String(c.name) != QLatin1String("N1"))
            QVERIFY2(frame.action(QLatin1String(c.name))->text().isEmpty(), c.name);
}

void FormDesignTest::documentWindowTextsUseTheWindowName()
{
    FrameFixture f;
    f.writeFile("config.ini", "[MESSAGES2]\nForm2tb1=Code\nForm2_1tb2=Page\nForm2_2tb1=Source\n");
    TForm1 &frame = f.start();
    TForm2 *first = frame.ActiveDocument();
    QCOMPARE(first->objectName(), QStringLiteral("Form2"));
    QCOMPARE(first->pageControl1()->tabText(0), QStringLiteral("Code"));
    QCOMPARE(first->pageControl1()->tabText(1), QStringLiteral("Браузер"));
    frame.NewExecute();
    frame.NewExecute();
    TForm2 *second = frame.documents().at(1), *third = frame.documents().at(2);
    QCOMPARE(second->objectName(), QStringLiteral("Form2_1"));
    // Its own key where it has one, otherwise the first window's.
    QCOMPARE(second->pageControl1()->tabText(0), QStringLiteral("Code"));
    QCOMPARE(second->pageControl1()->tabText(1), QStringLiteral("Page"));
    QCOMPARE(third->objectName(), QStringLiteral("Form2_2"));
    QCOMPARE(third->pageControl1()->tabText(0), QStringLiteral("Source"));
    QCOMPARE(third->pageControl1()->tabText(1), QStringLiteral("Браузер"));
}

void FormDesignTest::shippedEnglishFileHasExactlyTheKeysTheProgramReads()
{
    QFile file(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QMap<QString, QStringList> sections = sectionsOf(file.readAll());
    const QStringList language = sections.value("LANGUAGE");
    QCOMPARE(QSet<QString>(language.begin(), language.end()), languageKeys());
    // Each key once: a second one would hide which of the two the program reads.
    QStringList twice;
    for (const QString &key : language)
        if (language.count(key) > 1 && !twice.contains(key))
            twice << key;
    QVERIFY2(twice.isEmpty(), qPrintable("more than once: " + twice.join(", ")));
    const QStringList documentKeys = sections.value("MESSAGES2");
    QCOMPARE(QSet<QString>(documentKeys.begin(), documentKeys.end()),
             QSet<QString>({"Form2", "Form2tb1", "Form2tb2"}));
    QSet<QString> messages;
    for (Message m : allMessages())
        messages.insert(messageKey(m));
    const QStringList messageKeys = sections.value("MESSAGES");
    QCOMPARE(QSet<QString>(messageKeys.begin(), messageKeys.end()), messages);
    QCOMPARE(messageKeys.size(), allMessages().size());
    // The file says which language it is, for Qt's own texts.
    QCOMPARE(sections.value("LOCALE"), QStringList{"Language"});
    QCOMPARE(sections.keys(), QStringList({"LANGUAGE", "LOCALE", "MESSAGES", "MESSAGES2"}));
}

QTEST_MAIN(FormDesignTest)
#include "tst_app_formdesign.moc"
