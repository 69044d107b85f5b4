#!/usr/bin/env bash
# Opening a 100 MB page with a screen reader running, beside the same open
# without one, under Xvfb with a window manager: the program's own Open
# (bench/x11/openlarge.cpp), and as the screen reader a client of the
# accessibility bus that takes every text change and caret move and reads
# back the caret's line (tests/helpers/screenreader.cpp). The two run in turn
# within each round; the figure is the median of the rounds' open times, and
# what the reader was told: the text changes, the text they carried, and the
# first line it read back after the load.
#   bench/screenreader.sh [ROUNDS]   (default 5; QS_BUILD_DIR overrides build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
rounds=${1:-5}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [ROUNDS]" >&2; exit 2; }
for p in "$build/bench/x11_openlarge" "$build/tests/screenreader"; do
  [ -x "$p" ] || { echo "screenreader: $p is missing; build first (./test)" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch" HOME="$scratch" XDG_STATE_HOME="$scratch/state"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

page="$scratch/page.html"
LC_ALL=C awk 'BEGIN {
  printf "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Проверка</title>\r\n</head>\r\n<body>\r\n"
  for (i = 1; size < 100000000; i++) {
    line = sprintf("<p class=\"text\">Абзац %d: съешь же ещё этих мягких французских булок, да выпей чаю.</p>\r\n", i)
    printf "%s", line
    size += length(line)
  }
  printf "</body>\r\n</html>\r\n"
}' >"$page"

# One round with a reader: the reader registers first, the program opens the
# page and answers it for a while, the reader ends once told nothing more.
cat >"$scratch/with-reader.sh" <<'EOF2'
"$build/tests/screenreader" 1500 >"$scratch/reader.out" &
reader=$!
for _ in $(seq 200); do grep -q ready "$scratch/reader.out" 2>/dev/null && break; sleep 0.05; done
sleep 0.5
QS_OPEN="$page" "$build/bench/x11_openlarge" 2500 | sed 's/^/screen-reader /'
wait $reader || true
EOF2
cat >"$scratch/session.sh" <<'EOF2'
for ((r = 0; r < rounds; r++)); do
  rm -rf "$XDG_STATE_HOME/quillstone"
  QS_OPEN="$page" "$build/bench/x11_openlarge" 0 | sed 's/^/plain /'
  rm -rf "$XDG_STATE_HOME/quillstone"
  dbus-run-session -- "$top/scripts/with-a11y-bus.sh" bash "$scratch/with-reader.sh" 2>/dev/null
done
EOF2
export build page rounds scratch top
"$top/scripts/x11-session.sh" env QT_QPA_PLATFORM=xcb bash "$scratch/session.sh" >"$scratch/results" 2> >(grep -v propagateSizeHints >&2)

first=$(head -1 "$page" | tr -d '\r')
printf 'Opening a %d MB page under Xvfb, %d rounds (median ms)\n' $(($(stat -c %s "$page") / 1000000)) "$rounds"
awk -v first="$first" -v reader="$scratch/reader.out" '
  { v[$1, ++n[$1]] = $3 }
  function med(name,    c, a, i, j, t) {
    c = n[name]
    for (i = 1; i <= c; i++) a[i] = v[name, i]
    for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return (c % 2) ? a[(c + 1) / 2] : (a[c / 2] + a[c / 2 + 1]) / 2
  }
  END {
    p = med("plain"); s = med("screen-reader")
    printf "%-34s %10.1f\n%-34s %10.1f\n", "without a screen reader", p, "with one (the floor: without)", s
    printf "ratio %.2f (target <= 1.2: %s)\n", s / p, (s / p <= 1.2) ? "met" : "MISSED"
    while ((getline line < reader) > 0) {
      split(line, f, " ")
      if (f[1] == "changed") { changes++; bytes += f[5]; told = told "  " f[2] " at " f[3] ", " f[4] " characters\n" }
      if (f[1] == "changed" && f[2] == "insert") loaded = 1
      if (f[1] == "line" && loaded && !read) { read = 1; got = substr(line, 6) }
    }
    printf "the reader (last round): %d text changes carrying %d bytes of text; first line read back %s\n%s",
      changes, bytes, (got == first) ? "right" : "WRONG (\"" got "\")", told
  }' "$scratch/results"
