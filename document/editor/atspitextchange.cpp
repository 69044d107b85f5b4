#include "document/editor/atspitextchange.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace document {

namespace atspitextchange {

namespace {

// The connection Qt's bridge keeps to the accessibility bus, and the paths
// it gives the application and every accessible object on it.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kEventInterface = QStringLiteral("org.a11y.atspi.Event.Object");

} // namespace

void announce(QObject *control, Kind kind, long offset, long length)
{
    const QDBusConnection bus(kBridgeConnection);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    if (!bus.isConnected() || !accessible)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPathPrefix + QString::number(QAccessible::uniqueId(accessible)),
                                   kEventInterface, QStringLiteral("TextChanged"));
    // An event's last argument names the application's root object.
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(kObjectPathPrefix + QStringLiteral("root"));
    root.endStructure();
    signal << (kind == Kind::Inserted ? QStringLiteral("insert") : QStringLiteral("delete")) << int(offset)
           << int(length) << QVariant::fromValue(QDBusVariant(QString())) << QVariant::fromValue(root);
    bus.send(signal);
}

} // namespace atspitextchange

} // namespace document
