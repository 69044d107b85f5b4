// The dialog that offers unsaved documents back, on a real X server with a
// window manager, answered with real keys and clicks: its title, Enter for
// the default "restore all", check boxes for "restore selected" (which needs
// one), Esc.

#include "app/qtseams.h"
#include "support/scriptedseams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace platform;
using namespace app;

Q_DECLARE_METATYPE(std::function<void(QDialog *)>)

namespace {

using Answer = std::function<void(QDialog *)>;

void xdotool(const QStringList &args)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), args), 0);
}


RecoveryQuestion question()
{
    RecoveryQuestion q;
    q.title = QStringLiteral("Восстановление документов");
    q.prompt = QStringLiteral("Эти документы не были сохранены. Восстановить их?");
    q.restoreAll = QStringLiteral("Восстановить все");
    q.restoreSelected = QStringLiteral("Восстановить выбранные");
    q.discard = QStringLiteral("Удалить");
    q.items = {{"New1", "новый документ", QDateTime::currentDateTime(), 120, QString()},
               {"/home/ann/page.html", "/home/ann/page.html", QDateTime::currentDateTime(), 4096,
                "файл изменён после копии"}};
    return q;
}

void click(QDialog *dialog, const char *button)
{
    auto *b = dialog->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Finds the dialog once it is shown and has the keyboard, checks it, answers
// and waits until it has closed.
void answerDialog(const Answer &answer, bool &answered)
{
    QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *list = dialog->findChild<QTreeWidget *>();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Восстановление документов"));
    QCOMPARE(list->topLevelItemCount(), 2);
    QTRY_VERIFY(list->hasFocus());   // where the dialog puts the keyboard first
    answer(dialog);
    QTRY_VERIFY(!dialog->isVisible());
    answered = !QTest::currentTestFailed();
}

} // namespace

class RecoveryDialogX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
};

void RecoveryDialogX11Test::initTestCase()
{
    QVERIFY(!QStandardPaths::findExecutable("xdotool").isEmpty());
}

void RecoveryDialogX11Test::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<std::optional<QList<bool>>>("chosen");
    QTest::newRow("Enter restores all") << Answer([](QDialog *) { xdotool({"key", "Return"}); })
                                        << std::optional(QList<bool>{true, true});
    QTest::newRow("a check box cleared, restore selected") << Answer([](QDialog *dialog) {
        xdotool({"key", "space"});   // the first row is the current one
        QTRY_COMPARE(dialog->findChild<QTreeWidget *>()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        click(dialog, "restoreSelected");
    }) << std::optional(QList<bool>{false, true});
    QTest::newRow("nothing checked: restore selected cannot discard") << Answer([](QDialog *dialog) {
        auto *list = dialog->findChild<QTreeWidget *>();
        auto *checked = dialog->findChild<QAbstractButton *>(QStringLiteral("restoreSelected"));
        xdotool({"key", "space"});
        xdotool({"key", "Down"});
        xdotool({"key", "space"});
        QTRY_COMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QVERIFY(!checked->isEnabled());
        click(dialog, "restoreSelected");   // a disabled button takes no click
        QVERIFY(dialog->isVisible());
        xdotool({"key", "space"});
        QTRY_VERIFY(checked->isEnabled());
        click(dialog, "restoreSelected");
    }) << std::optional(QList<bool>{false, true});
    QTest::newRow("restore selected with all checked") << Answer([](QDialog *dialog) {
        click(dialog, "restoreSelected");
    }) << std::optional(QList<bool>{true, true});
    QTest::newRow("discard") << Answer([](QDialog *dialog) { click(dialog, "discard"); })
                             << std::optional(QList<bool>{false, false});
    QTest::newRow("Esc decides nothing") << Answer([](QDialog *) { xdotool({"key", "Escape"}); })
                                         << std::optional<QList<bool>>();
}

void RecoveryDialogX11Test::answers()
{
    QFETCH(Answer, answer);
    QFETCH(std::optional<QList<bool>>, chosen);
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ScriptedSystem system;
    QtDialogs dialogs(system);
    dialogs.setOwner(&owner);

    bool answered = false;
    QTimer::singleShot(0, [&] {
        answerDialog(answer, answered);
        // A failed check must not leave the dialog waiting for ever.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog && !answered)
            dialog->reject();
    });
    const std::optional<QList<bool>> result = dialogs.chooseRecovery(question());
    QVERIFY(answered);
    QCOMPARE(result, chosen);
}

QTEST_MAIN(RecoveryDialogX11Test)
#include "tst_app_x11_recovery.moc"
