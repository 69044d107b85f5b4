// A screen reader's side of the accessibility bus, for the tests and the
// benchmarks: registers for the text changes and caret moves of every
// program, prints "ready" once the registry has them, and then one line for
// each event it is told of:
//   changed insert|delete OFFSET LENGTH BYTES   (BYTES: text carried, UTF-8)
//   caret OFFSET
// At every caret move it reads back what a reader would, and prints
//   count CHARACTERS
//   line TEXT                                    (the caret's line)
// It ends once QUIET_MS (default 3000) pass without an event after the first.
//   screenreader [QUIET_MS]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTimer>
#include <cstdio>

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
constexpr unsigned kLineStart = 5; // ATSPI_TEXT_BOUNDARY_LINE_START

class Reader : public QObject {
    Q_OBJECT
public:
    Reader(const QDBusConnection &bus, int quietMs) : bus_(bus)
    {
        quiet_.setSingleShot(true);
        quiet_.setInterval(quietMs);
        connect(&quiet_, &QTimer::timeout, qApp, &QCoreApplication::quit);
    }

public slots:
    void textChanged(const QDBusMessage &message)
    {
        const QList<QVariant> args = message.arguments();
        const QString text = qvariant_cast<QDBusVariant>(args.value(3)).variant().toString();
        std::printf("changed %s %d %d %lld\n", qPrintable(args.value(0).toString()), args.value(1).toInt(),
                    args.value(2).toInt(), static_cast<long long>(text.toUtf8().size()));
        heard();
    }
    void caretMoved(const QDBusMessage &message)
    {
        const int offset = message.arguments().value(1).toInt();
        std::printf("caret %d\n", offset);
        readBack(message.service(), message.path(), offset);
        heard();
    }

private:
    void heard()
    {
        std::fflush(stdout);
        quiet_.start();
    }
    void readBack(const QString &service, const QString &path, int offset)
    {
        QDBusMessage count = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                            QStringLiteral("Get"));
        count << kText << QStringLiteral("CharacterCount");
        const QDBusReply<QDBusVariant> characters = bus_.call(count);
        std::printf("count %d\n", characters.isValid() ? characters.value().variant().toInt() : -1);
        QDBusMessage line = QDBusMessage::createMethodCall(service, path, kText, QStringLiteral("GetTextAtOffset"));
        line << offset << kLineStart;
        const QDBusMessage reply = bus_.call(line);
        std::printf("line %s\n", qPrintable(reply.arguments().value(0).toString().trimmed()));
    }

    QDBusConnection bus_;
    QTimer quiet_;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int quietMs = argc > 1 ? QByteArray(argv[1]).toInt() : 3000;
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        std::fprintf(stderr, "screenreader: no accessibility bus\n");
        return 1;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("reader"));
    Reader reader(bus, quietMs);
    bus.connect(QString(), QString(), kEvents, QStringLiteral("TextChanged"), &reader,
                SLOT(textChanged(QDBusMessage)));
    bus.connect(QString(), QString(), kEvents, QStringLiteral("TextCaretMoved"), &reader,
                SLOT(caretMoved(QDBusMessage)));
    for (const char *event : {"object:text-changed", "object:text-caret-moved"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                                           kRegistry, QStringLiteral("RegisterEvent"));
        call << QString::fromLatin1(event) << QStringList() << QString();
        bus.call(call);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(120000, &app, &QCoreApplication::quit); // told nothing at all
    return app.exec();
}

#include "screenreader.moc"
