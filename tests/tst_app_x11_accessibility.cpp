// The frame as an accessibility client on the bus sees it (a screen reader's
// view, over AT-SPI, beside an accessibility bus: scripts/with-a11y-bus.sh):
// with the find bar open, every control that takes the focus has a name, and
// every status panel and the key-code button give their values as text.

#include "app/statusbar.h"
#include "document/find/findbar.h"
#include "support/framefixture.h"

#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace app;

namespace {

struct Node {
    int depth;
    QString role, name;
    bool focusable;
    QString text;   // "-" where the node gives no text
};

// The tree the client walks, while this program answers it.
QList<Node> clientsView()
{
    QProcess client;
    client.start(QStringLiteral(QS_SOURCE_DIR "/tests/support/accessibilitytree.py"),
                 {QCoreApplication::applicationName()});
    if (!client.waitForStarted())
        return {};
    // The client's questions are answered by this program's event loop.
    if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 60000))
        return {};
    const QString err = QString::fromUtf8(client.readAllStandardError());
    if (!err.isEmpty())
        qWarning().noquote() << err;
    QList<Node> nodes;
    for (const QString &line : QString::fromUtf8(client.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 5)
            nodes.append({f[0].toInt(), f[1], f[2], f[3] == QLatin1String("1"), f[4]});
    }
    return nodes;
}

} // namespace

class X11AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void screenReaderSeesNamesAndValues();
};

void X11AccessibilityTest::screenReaderSeesNamesAndValues()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    f.editor()->ReplaceSelection("ab");
    // The find bar open with a text, so its field shows its clear button.
    f.trigger("findm");
    f.active()->findBar()->field()->setText(QStringLiteral("a"));
    // A code on the key-code button, and the panels filled; the clock stands
    // still while the client reads.
    frame.keycodeButton()->setFocus();
    QTest::keyClick(frame.keycodeButton(), Qt::Key_A);
    QCOMPARE(frame.keycodeButton()->text(), QStringLiteral("65"));
    frame.timer1()->stop();
    frame.Timer1Timer();

    const QList<Node> nodes = clientsView();
    QVERIFY(nodes.size() > 100);
    QStringList unnamed;
    QHash<QString, QString> texts;   // name -> text of every node that gives one
    for (const Node &n : nodes) {
        if (n.focusable && n.name.trimmed().isEmpty())
            unnamed << n.role;
        if (n.text != QLatin1String("-"))
            texts.insert(n.role + QLatin1Char(':') + n.name, n.text);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));

    // Every panel by what it is for, its value as its text.
    const std::pair<StatusBar *, QStringList> bars[] = {
        {frame.statusBar1(), {"Подсказка", "Caps Lock", "Scroll Lock", "Num Lock", "Insert"}},
        {frame.statusBar2(), {"Позиция курсора", "Файл", "Шрифт", "Строк", "Символов", "Дата и время"}},
    };
    for (const auto &[bar, names] : bars) {
        QCOMPARE(bar->panelCount(), int(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            const QString key = QStringLiteral("label:") + names[i];
            QVERIFY2(texts.contains(key), qPrintable(key));
            QCOMPARE(texts.value(key), bar->panelText(i));
        }
    }
    QCOMPARE(texts.value(QStringLiteral("label:Позиция курсора")), QStringLiteral("Стр: 1  Кол: 2"));   // the found "a" selected
    QCOMPARE(texts.value(QStringLiteral("label:Строк")), QStringLiteral("1"));
    QCOMPARE(texts.value(QStringLiteral("push button:Код клавиши")), QStringLiteral("65"));

    // The names the controls gained.
    QStringList names;
    for (const Node &n : nodes)
        names << n.role + QLatin1Char(':') + n.name;
    for (const char *name : {"combo box:Выбор цвета", "combo box:Фильтры", "combo box:Метатеги",
                             "check box:Другие кнопки", "push button:Очистить", "push button:Предыдущее",
                             "push button:Следующее", "push button:Закрыть поиск", "check box:Учитывать регистр"})
        QVERIFY2(names.contains(QString::fromUtf8(name)), name);
}

QTEST_MAIN(X11AccessibilityTest)
#include "tst_app_x11_accessibility.moc"
