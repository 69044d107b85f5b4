// The font dialog of the Font command: it opens on the editor's font and
// takes Esc and Enter as a dialog does, whatever control has the focus.

#include "app/fontdialog.h"
#include "platform/programfolders.h"
#include "platform/settings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;
using namespace app;

namespace {

// Reads the current row of one of the QListViews inside Qt's font dialog, picked by its place in
// findChildren: 0 is family, 1 style, 2 size. An index past the end gives a null list, and that or
// a list without a current row yields an empty string, so the caller's comparison fails instead of
// the test crashing.
QString listText(const QFontDialog &fonts, int index)
{
    const auto lists = fonts.findChildren<QListView *>();
    const QListView *list = lists.value(index);
    return list && list->currentIndex().isValid() ? list->currentIndex().data().toString() : QString();
}

// A family with the four faces, whatever the machine has.
QString familyWithFaces()
{
    // The tests ask for bold, italic and both together, so a family counts only with at least four
    // styles. A family that is not installed has none and is passed over; the system's fixed font
    // is the last resort.
    for (const char *family : {"DejaVu Sans Mono", "Liberation Mono", "DejaVu Sans"})
        if (QFontDatabase::styles(QLatin1String(family)).size() >= 4)
            return QLatin1String(family);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

class FontDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheEditorsFont_data();
    void opensOnTheEditorsFont();
    void escCancelsAndEnterAcceptsFromEveryControl_data();
    void escCancelsAndEnterAcceptsFromEveryControl();

private:
    // Both tests root their Settings in this one temporary folder, which is removed with the test
    // object.
    QTemporaryDir dir_;
};

void FontDialogTest::opensOnTheEditorsFont_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("size");
    QTest::newRow("regular 10") << false << false << 10;
    QTest::newRow("bold 12") << true << false << 12;
    QTest::newRow("italic 9") << false << true << 9;
    QTest::newRow("bold italic 14") << true << true << 14;
}

void FontDialogTest::opensOnTheEditorsFont()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, size);
    QFont font(familyWithFaces(), size);
    font.setBold(bold);
    font.setItalic(italic);
    FontDialog dialog({font, Qt::black}, Settings(ProgramFolders::single(dir_.path())));
    dialog.show();
    const auto *fonts = dialog.findChild<QFontDialog *>();
    QCOMPARE(listText(*fonts, 0), font.family());
    const QString style = listText(*fonts, 1);
    // Style names differ between families, "Oblique" in one being "Italic" in another, so the
    // listed name is turned back into a font and its bold and italic flags are compared.
    const QFont face = QFontDatabase::font(font.family(), style, size);
    QCOMPARE(face.italic(), italic);
    QCOMPARE(face.bold(), bold);
    QCOMPARE(listText(*fonts, 2), QString::number(size));
    // The choice is read with the dialog still open: it must already hold the font passed in,
    // before anything is accepted.
    const QFont chosen = dialog.choice().font;
    QCOMPARE(chosen.family(), font.family());
    QCOMPARE(chosen.bold(), bold);
    QCOMPARE(chosen.italic(), italic);
    QCOMPARE(chosen.pointSize(), size);
}

// Four controls with two keys each make eight rows.
void FontDialogTest::escCancelsAndEnterAcceptsFromEveryControl_data()
{
    QTest::addColumn<int>("control");   // the family list, style list, size list, size field
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    for (int control = 0; control < 4; ++control) {
        const QByteArray name = QByteArray::number(control);
        QTest::newRow("Esc in control " + name) << control << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Enter in control " + name) << control << int(Qt::Key_Return) << int(QDialog::Accepted);
    }
}

void FontDialogTest::escCancelsAndEnterAcceptsFromEveryControl()
{
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(int, result);
    const QFont font(familyWithFaces(), 11);
    FontDialog dialog({font, Qt::black}, Settings(ProgramFolders::single(dir_.path())));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *fonts = dialog.findChild<QFontDialog *>();
    // Numbers 0 to 2 pick a list view; 3 takes the third line edit, the size field. The cast gives
    // both branches one pointer type, and value() returns null if Qt's dialog lacks the control,
    // which the next check reports.
    QWidget *target = control < 3 ? static_cast<QWidget *>(fonts->findChildren<QListView *>().value(control))
                                  : fonts->findChildren<QLineEdit *>().value(2);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    // The key must close the outer dialog, not hide the font dialog embedded in it. isVisibleTo
    // disregards that the outer one is now closed, where isVisible would be false either way.
    QVERIFY(fonts->isVisibleTo(&dialog));
    QCOMPARE(dialog.choice().font.family(), font.family());
    QCOMPARE(dialog.choice().font.pointSize(), 11);
}

QTEST_MAIN(FontDialogTest)
#include "tst_app_fontdialog.moc"
