#!/bin/sh
# Runs a command beside an accessibility bus, as on a desktop where a screen
# reader is running, so that Qt's accessibility bridge reports a client.
# Run it inside a session bus of its own: dbus-run-session -- with-a11y-bus.sh CMD...
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null' EXIT
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
