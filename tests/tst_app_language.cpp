// The interface language everywhere: Qt's own texts follow the language file,
// the program's own dialogs read their texts from config.ini, and the file
// dialogs show each filter's name once and add the chosen filter's extension.

#include "app/filefilters.h"
#include "app/qtseams.h"
#include "app/qttranslations.h"
#include "platform/settings.h"
#include "support/framefixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <sys/stat.h>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// Answers the next modal file dialog: picks the filter, types the name, accepts.
void answerFileDialog(const QString &filter, const QString &typed, QStringList *shownFilters)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                shownFilters->append(types->itemText(i));
        dialog->selectNameFilter(filter);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void qtTextsFollowTheLanguageFile_data();
    void qtTextsFollowTheLanguageFile();
    void replaceAndFontDialogsReadTheirTexts();
    void filterExtension_data();
    void filterExtension();
    void saveDialogAddsTheChosenFiltersExtension_data();
    void saveDialogAddsTheChosenFiltersExtension();
    void openDialogKeepsAnExistingNameWithoutExtension();
    void englishFileSpeaksEnglishInFiltersBarsAndKeyCode();
    void saveDialogAsksBeforeReplacingAFile_data();
    void saveDialogAsksBeforeReplacingAFile();
};

void LanguageTest::qtTextsFollowTheLanguageFile_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("yes");
    QTest::newRow("built-in: Russian") << QByteArray() << "&Да";
    QTest::newRow("English") << QByteArray("[LOCALE]\nLanguage=en\n") << "&Yes";
    QTest::newRow("German") << QByteArray("[locale]\nlanguage=de_DE\n") << "&Ja";
    QTest::newRow("no translation: Qt's own") << QByteArray("[LOCALE]\nLanguage=xx\n") << "&Yes";
}

void LanguageTest::qtTextsFollowTheLanguageFile()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, yes);
    QTemporaryDir dir;
    const ProgramFolders folders = ProgramFolders::single(dir.path());
    if (!config.isEmpty()) {
        QFile file(folders.config + "config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config);
    }
    applyQtTranslations(interfaceLanguage(Settings(folders)));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
    applyQtTranslations(QStringLiteral("en"));
}

void LanguageTest::replaceAndFontDialogsReadTheirTexts()
{
    FrameFixture f;
    f.writeFile("config.ini", "[MESSAGES]\nReplaceTitle=Replace\nReplaceWith=Replace with:\nReplaceAll=All\n");
    TForm1 &frame = f.start();
    f.trigger("replacem");
    auto *dialog = frame.findChild<QDialog *>(QStringLiteral("ReplaceDialog1"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Replace"));
    QStringList labels;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, QStringList({"Найти:", "Replace with:"}));
    QCOMPARE(dialog->findChild<QPushButton *>("replaceAllButton")->text(), QStringLiteral("All"));
    QCOMPARE(dialog->findChild<QPushButton *>("findNext")->text(), QStringLiteral("Найти далее"));
    // A change of the file shows the next time the dialog opens.
    f.writeFile("config.ini", "[MESSAGES]\nReplaceFind=Find:\n");
    f.trigger("replacem");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Заменить"));
    QCOMPARE(dialog->findChildren<QLabel *>().first()->text(), QStringLiteral("Find:"));

    // The font dialog reads its texts each time it is shown.
    f.writeFile("config.ini", "[MESSAGES]\nFontTitle=Font\nFontColor=Colour:\n");
    QtDialogs dialogs(f.system);
    QString title, colour;
    QTimer::singleShot(0, [&] {
        QWidget *shown = QApplication::activeModalWidget();
        title = shown->windowTitle();
        for (QLabel *label : shown->findChildren<QLabel *>())
            if (label->text().startsWith(QLatin1String("Colour")))
                colour = label->text();
        static_cast<QDialog *>(shown)->reject();
    });
    QVERIFY(!dialogs.chooseFont({QFont(), Qt::black}));
    QCOMPARE(title, QStringLiteral("Font"));
    QCOMPARE(colour, QStringLiteral("Colour:"));
}

void LanguageTest::filterExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    QTest::newRow("one pattern") << dialogFilter("Файл CSS (*.css)", "*.css") << "css";
    QTest::newRow("first of several") << dialogFilter("Веб-страницы (*.html, *.htm)", "*.html *.htm") << "html";
    QTest::newRow("every file") << dialogFilter("Все файлы (*.*)", "*") << "html";
    QTest::newRow("wildcard extension") << dialogFilter("Backups", "*.b?k") << "html";
    QTest::newRow("no patterns") << QStringLiteral("Plain") << "html";
}

void LanguageTest::filterExtension()
{
    QFETCH(QString, filter);
    QFETCH(QString, extension);
    QCOMPARE(::filterExtension(filter, QStringLiteral("html")), extension);
}

void LanguageTest::saveDialogAddsTheChosenFiltersExtension_data()
{
    QTest::addColumn<int>("filter");   // index in the save dialog's filters
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("CSS") << 3 << "style" << "style.css";
    QTest::newRow("Perl") << 7 << "run" << "run.pl";
    QTest::newRow("every file: the default, lower case") << 8 << "notes" << "notes.html";
    QTest::newRow("typed extension kept") << 3 << "page.HTM" << "page.HTM";
}

void LanguageTest::saveDialogAddsTheChosenFiltersExtension()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    FrameFixture f;
    f.start();
    // The frame's own request, answered by the real dialog.
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    f.trigger("N2");
    FileDialogRequest request = f.dialogs.saveRequests.first();
    request.initialFile = f.dir.filePath("work/") + "x";
    QtDialogs dialogs(f.system);
    QStringList shown;
    answerFileDialog(request.filters.at(filter), typed, &shown);
    const std::optional<QString> chosen = dialogs.saveFile(request);
    QVERIFY(chosen);
    QCOMPARE(QFileInfo(*chosen).fileName(), saved);
    // Each name once, without its patterns repeated after it.
    QCOMPARE(shown.value(3), QStringLiteral("Файл CSS (*.css)"));
    QCOMPARE(shown.value(8), QStringLiteral("Все файлы (*.*)"));
}

void LanguageTest::englishFileSpeaksEnglishInFiltersBarsAndKeyCode()
{
    FrameFixture f;
    f.writeFile("config.ini", fileBytes(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini")));
    TForm1 &frame = f.start();
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.trigger("openm");
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    f.trigger("N2");
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.trigger("dbtablem");
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.trigger("filem");
    QStringList texts;
    for (const FileDialogRequest &request : f.dialogs.openRequests + f.dialogs.saveRequests)
        texts += request.filters;
    QCOMPARE(texts.size(), 2 + 1 + 3 + 9);
    QCOMPARE(texts.first(), QStringLiteral("Web pages (*.html, *.htm, *.shtml, *.phtml) (*.html *.htm *.shtml *.phtml)"));
    QVERIFY(texts.contains(QStringLiteral("All files (*.*) (*)")));
    QVERIFY(texts.contains(QStringLiteral("HTML file (*.html) (*.html)")));
    QVERIFY(texts.contains(QStringLiteral("Paradox and dBASE files (*.dbf, *.db) (*.[dD][bB][fF] *.[dD][bB])")));
    QVERIFY(texts.contains(
        QStringLiteral("CSV tables (*.csv, *.tsv, *.txt) (*.[cC][sS][vV] *.[tT][sS][vV] *.[tT][xX][tT])")));
    QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [](const QString &text) {
        return text.startsWith(QLatin1String("SQLite databases (*.sqlite, *.sqlite3, *.db3, *.db) ("));
    }));
    for (int i = 0; i < 3; ++i)
        texts << frame.toolBar(i)->windowTitle();
    QCOMPARE(frame.toolBar(2)->windowTitle(), QStringLiteral("Toolbar 3"));
    texts << frame.keycodeButton()->toolTip();
    QCOMPARE(frame.keycodeButton()->toolTip(), QStringLiteral("Key code"));
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const QString &text : std::as_const(texts))
        QVERIFY2(!text.contains(cyrillic), qPrintable(text));
}

void LanguageTest::openDialogKeepsAnExistingNameWithoutExtension()
{
    FrameFixture f;
    f.writeFile("work/New1", "text\r\n");
    FileDialogRequest request;
    request.filters = {dialogFilter("Веб-страницы", "*.html *.htm"), allFilesFilter(Settings(f.system.folders()))};
    request.defaultSuffix = QStringLiteral("html");
    request.initialFile = f.dir.filePath("work/x");
    QtDialogs dialogs(f.system);
    QStringList shown;
    answerFileDialog(request.filters.at(0), QStringLiteral("New1"), &shown);
    QCOMPARE(QFileInfo(dialogs.openFile(request).value_or(QString())).fileName(), QStringLiteral("New1"));
    answerFileDialog(request.filters.at(0), QStringLiteral("fresh"), &shown);
    QCOMPARE(QFileInfo(dialogs.openFile(request).value_or(QString())).fileName(), QStringLiteral("fresh.html"));
    // A pipe keeps its name too, so that opening it is refused by that name.
    QCOMPARE(::mkfifo(QFile::encodeName(f.dir.filePath("work/pipe")).constData(), 0600), 0);
    answerFileDialog(request.filters.at(0), QStringLiteral("pipe"), &shown);
    QCOMPARE(QFileInfo(dialogs.openFile(request).value_or(QString())).fileName(), QStringLiteral("pipe"));
}

void LanguageTest::saveDialogAsksBeforeReplacingAFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("question");
    QTest::newRow("No keeps the file") << "page.html" << false << "en" << "page.html already exists.";
    QTest::newRow("typed without its extension") << "page" << false << "en" << "page.html already exists.";
    QTest::newRow("asked in Russian") << "page" << false << "ru" << "page.html уже существует.";
    QTest::newRow("Yes replaces it") << "page" << true << "en" << "page.html already exists.";
}

void LanguageTest::saveDialogAsksBeforeReplacingAFile()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    QFETCH(QString, language);
    QFETCH(QString, question);
    FrameFixture f;
    const QByteArray old = "<p>old</p>\r\n";
    f.writeFile("work/page.html", old);
    f.start();
    f.editor()->ReplaceSelection("<p>new</p>");
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    f.trigger("N2");
    FileDialogRequest request = f.dialogs.saveRequests.first();
    request.initialFile = f.workPath("x");
    applyQtTranslations(language);

    // The real dialog: the name typed and accepted, the question answered,
    // and then, when the dialog is still there, what it holds, and Cancel.
    QtDialogs dialogs(f.system);
    QString asked, kept;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectNameFilter(request.filters.first());
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QMetaObject::invokeMethod(dialog, "accept");
        if (dialog->isVisible()) {
            kept = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        }
    });
    const std::optional<QString> chosen = dialogs.saveFile(request);
    applyQtTranslations(QStringLiteral("en"));
    QVERIFY2(asked.startsWith(question), qPrintable(asked));
    if (!replace) {
        QVERIFY(!chosen);
        QCOMPARE(kept, typed);   // back in the dialog, the name as typed
        QCOMPARE(f.readFile("work/page.html"), old);
        QVERIFY(f.editor()->isModified());
        return;
    }
    QCOMPARE(chosen.value_or(QString()), f.workPath("page.html"));
    f.dialogs.saveAnswers.enqueue(chosen);
    f.trigger("N2");
    QCOMPARE(f.readFile("work/page.html"), QByteArray("<p>new</p>\r\n"));
}

QTEST_MAIN(LanguageTest)
#include "tst_app_language.moc"
