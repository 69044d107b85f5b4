#!/bin/sh
# Runs a program on an X server of its own with a window manager, as on a
# person's desktop: x11-session.sh PROGRAM [ARGUMENTS...]
# X11_SESSION_SCREEN sets the screen's size and depth (1280x1024x24).
#
# Xvfb picks a free display itself and says which, so sessions started side
# by side never race for one; clients need its random cookie. openbox runs
# the program only once it manages the screen. The exit status is the
# program's.
set -u

work=$(mktemp -d)
server=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# await TEST FILE PROCESS WHAT: waits (a minute at most) until "test TEST
# FILE" holds, as long as the process lives.
await() {
    tries=0
    until test "$1" "$2"; do
        tries=$((tries + 1))
        if ! kill -0 "$3" 2>/dev/null || [ "$tries" -gt 1200 ]; then
            echo "x11-session: $4" >&2
            cat "$work/log" >&2
            exit 1
        fi
        sleep 0.05
    done
}

export XAUTHORITY="$work/auth"
: >"$XAUTHORITY"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie of the file, whatever display it names.
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 "${X11_SESSION_SCREEN:-1280x1024x24}" \
    3>"$work/display" 2>"$work/log" &
server=$!
await -s "$work/display" "$server" "the X server did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

openbox --sm-disable --startup "touch $work/managed" >>"$work/log" 2>&1 &
wm=$!
await -e "$work/managed" "$wm" "the window manager did not start"

"$@"
