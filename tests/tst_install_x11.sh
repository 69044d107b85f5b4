#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary DESTDIR, the desktop
# entry and AppStream metadata through their validators, then the installed
# program started with a fresh HOME on an X display with a window manager.
# The person switches to English and changes a list; the program keeps both in
# their own folders, speaks English in Qt's dialogs too, and changes no
# installed file. Runs in an X session of its own (x11-session.sh); $1 is the
# build folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
prefix=$stage/usr/local
app=$prefix/bin/quillstone
id=org.example.quillstone

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q '^MimeType=.*text/html;.*application/x-php;.*text/css;.*text/x-perl;.*text/plain;' \
  "$prefix/share/applications/$id.desktop" || fail "the desktop entry lacks MIME types"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/quillstone.png
  [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "$png is not $size pixels"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/quillstone.svg" ] || fail "no scalable program image"
for data in Help.html Help.en.html Languages/English.ini Lists/autos.txt Lists/tags.lst; do
  [ -f "$prefix/share/quillstone/$data" ] || fail "$data is not installed"
done
[ ! -e "$prefix/bin/Lists" ] || fail "a Lists folder beside the installed program"
[ -f "$prefix/lib/quillstone/modules/quillstone-preview.so" ] || fail "the browser preview module is not installed"
[ -f "$prefix/lib/quillstone/modules/quillstone-htmlcheck.so" ] || fail "the HTML check module is not installed"
[ -f "$prefix/lib/quillstone/modules/quillstone-sqlite.so" ] || fail "the SQLite module is not installed"

snapshot() { (cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
installed=$(snapshot)

export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME"
config=$HOME/.config/quillstone/config.ini
lists=$HOME/.local/share/quillstone/Lists

# First start: the person's folders are made and the lists copied into them.
QT_QPA_PLATFORM=offscreen QS_QUIT_WHEN_IDLE=1 "$app"
for list in autos.txt execs.txt metatags.txt escapesymbols.txt tags.lst; do
  cmp -s "$lists/$list" "$prefix/share/quillstone/Lists/$list" || fail "$list was not seeded"
done
[ -d "$HOME/.config/quillstone" ] || fail "no settings folder"

# The person switches to English and adds an auto text of their own.
cp "$prefix/share/quillstone/Languages/English.ini" "$config"
printf 'An auto text of my own\r\n' >>"$lists/autos.txt"

# The first visible window of that title, waiting up to $2 tenths of a second.
window_named() {
  local found= i
  for ((i = 0; i < $2; i++)); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# Starts the installed program, closes its frame and answers the question
# with the key; true when the program ended.
start_and_close() {
  local key=$1 pid window box i
  QT_QPA_PLATFORM=xcb "$app" >"$work/log" 2>&1 &
  pid=$!
  # The caption names the maximised document: "Quillstone 6.0 - [New1]".
  window=$(window_named '^Quillstone 6\.0( - \[.*\])?$' 200)
  [ -n "$window" ] || { kill "$pid"; cat "$work/log" >&2; fail "the frame did not appear"; }
  # The window manager may not take the key while the frame is still being
  # mapped, and a loaded machine is slow to show the box; ask again until the
  # question shows.
  box=
  for ((i = 0; i < 5; i++)); do
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    box=$(window_named '^Confirm$' 100)
    [ -n "$box" ] && break
  done
  [ -n "$box" ] || { kill "$pid"; fail "no close question"; }
  xdotool windowactivate --sync "$box" key "$key"
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; return 0; }
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  return 1
}

# "y" answers the English "&Yes"; with Qt's Russian texts the box would stay.
start_and_close y || fail "the close question did not take Y: Qt's dialogs are not English"
grep -q '^\[VIEW\]' "$config" || fail "the View flags were not written to $config"
grep -q '^Form1newm=New$' "$config" || fail "the interface language was lost from $config"
grep -q 'An auto text of my own' "$lists/autos.txt" || fail "the changed list was lost"

# Started again, the program still speaks English and keeps the list.
start_and_close y || fail "the second start lost the interface language"
grep -q 'An auto text of my own' "$lists/autos.txt" || fail "the changed list was lost at the second close"

[ "$(snapshot)" = "$installed" ] || fail "an installed file changed"
[ ! -e "$prefix/share/quillstone/config.ini" ] || fail "config.ini written beside the installed data"
echo "PASS: installed program"
