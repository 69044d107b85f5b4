#!/usr/bin/env bash
# Key-to-repaint latency at the end of a 100 MB page, under Xvfb with a
# window manager: quillstone opening the page beside its floor, the bare
# editor control with its change notices off holding the same text. Keys go
# in through XTEST, repaints are seen through X DAMAGE (bench/x11/keylatency.cpp).
# Quillstone runs once more with an accessibility client active (an
# accessibility bus on a session bus of its own), as beside a screen reader.
# The three run in turn within each round, so drift hits all alike.
# Then keys at the end of a 1 MB page with the live preview on and off, in
# turn, and the timeline of one key with it on: the key's repaint, then the
# page beside the editor once the typing has paused. Last, keys at the end of
# a 20 MB page just after a pause, while the live preview loads the page (the
# editor's repaints alone), and the same keys with the preview off.
#   bench/keylatency.sh [ROUNDS [SAMPLES]]   (default 3 rounds of 30 keys each;
#                                             QS_BUILD_DIR overrides build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
rounds=${1:-3}
samples=${2:-30}
[[ $rounds =~ ^[1-9][0-9]*$ && $samples =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [ROUNDS [SAMPLES]]" >&2; exit 2; }
for p in "$build/bin/quillstone" "$build/bench/x11_keylatency" "$build/bench/x11_bare_editor"; do
  [ -x "$p" ] || { echo "keylatency: $p is missing; build first (./test)" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch" HOME="$scratch" XDG_STATE_HOME="$scratch/state"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# CR LF lines of markup and Russian text, about 100 MB (1 MB and 20 MB for the live preview).
page="$scratch/page.html"
small_page="$scratch/small/page.html"
large_page="$scratch/large/page.html"
mkdir -p "$scratch/small" "$scratch/large"
for target in "$page:100000000" "$small_page:1000000" "$large_page:20000000"; do
LC_ALL=C awk -v limit="${target##*:}" 'BEGIN {
  printf "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Проверка</title>\r\n</head>\r\n<body>\r\n"
  for (i = 1; size < limit; i++) {
    line = sprintf("<p class=\"text\">Абзац %d: съешь же ещё этих мягких французских булок, да выпей чаю. <a href=\"page%d.html\">Ссылка</a> &laquo;цитата&raquo;</p>\r\n", i, i)
    printf "%s", line
    size += length(line)
  }
  printf "</body>\r\n</html>\r\n"
}' >"${target%:*}"
done

# Program folders of their own, with the live preview on and off.
for live in on off; do
  cp -r "$build/bin" "$scratch/live-$live"
  rm -f "$scratch/live-$live/config.ini"
done
printf '[VIEW]\r\nLivepreview=1\r\n' >"$scratch/live-on/config.ini"
# For the timeline without the status bars, whose clock and counts repaint
# once a second beside the page.
cp -r "$scratch/live-on" "$scratch/timeline-on"
printf '[VIEW]\r\nLivepreview=1\r\nStatusbar1=0\r\nStatusbar2=0\r\n' >"$scratch/timeline-on/config.ini"

# Inside the X server: each program measured in turn, round by round.
# Ended by the benchmark's SIGTERM, the program keeps what was typed in its
# recovery journal; each start begins without one, as the next start would
# otherwise open with the recovery dialog in front of the editor.
cat >"$scratch/session.sh" <<'EOF'
for ((r = 0; r < rounds; r++)); do
  rm -rf "$XDG_STATE_HOME/quillstone"
  "$build/bench/x11_keylatency" "$samples" "$build/bin/quillstone" "$page" | sed 's/^/quillstone /'
  "$build/bench/x11_keylatency" "$samples" "$build/bench/x11_bare_editor" "$page" | sed 's/^/floor /'
  rm -rf "$XDG_STATE_HOME/quillstone"
  dbus-run-session -- "$top/scripts/with-a11y-bus.sh" \
    "$build/bench/x11_keylatency" "$samples" "$build/bin/quillstone" "$page" 2>/dev/null \
    | sed 's/^/screen-reader /'
done
# Twice the rounds and keys: a 1 MB page loads in a moment, and the keys
# there take about a millisecond, near the steps the repaints are seen in.
for ((r = 0; r < 2 * rounds; r++)); do
  for live in on off; do
    rm -rf "$XDG_STATE_HOME/quillstone"
    "$build/bench/x11_keylatency" $((2 * samples)) "$scratch/live-$live/quillstone" "$small_page" 2>/dev/null \
      | sed "s/^/live-$live /"
  done
done
rm -rf "$XDG_STATE_HOME/quillstone"
"$build/bench/x11_keylatency" --timeline 1500 "$scratch/timeline-on/quillstone" "$small_page" \
  >"$scratch/timeline" 2>/dev/null
for ((r = 0; r < rounds; r++)); do
  for live in on off; do
    rm -rf "$XDG_STATE_HOME/quillstone"
    "$build/bench/x11_keylatency" --while-page-loads "$samples" "$scratch/live-$live/quillstone" "$large_page" 2>/dev/null \
      | sed "s/^/loading-$live /"
  done
done
EOF
export build page small_page large_page scratch rounds samples top
"$top/scripts/x11-session.sh" env QT_QPA_PLATFORM=xcb bash "$scratch/session.sh" >"$scratch/results"

# Each result line is "PROGRAM FIGURE VALUE"; med() is the median of a
# figure over the rounds.
medians='
  { v[$1, $2, ++n[$1, $2]] = $3 }
  function med(p, name,    c, a, i, j, t) {
    c = n[p, name]
    if (c == 0) return -1
    for (i = 1; i <= c; i++) a[i] = v[p, name, i]
    for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return (c % 2) ? a[(c + 1) / 2] : (a[c / 2] + a[c / 2 + 1]) / 2
  }
'
printf 'Keys at the end of a %d MB page under Xvfb, %d rounds of %d keys (medians of the rounds, ms)\n' \
  $(($(stat -c %s "$page") / 1000000)) "$rounds" "$samples"
awk "$medians"'
  END {
    split("load_ms ctrl_end_first_repaint ctrl_end_idle typed_median typed_p90 typed_max caret_move_median caret_move_p90 caret_move_max", order, " ")
    printf "%-24s %12s %12s %8s %14s\n", "figure", "quillstone", "floor", "ratio", "screen reader"
    for (i = 1; i in order; i++) {
      name = order[i]
      q = med("quillstone", name); f = med("floor", name); a = med("screen-reader", name)
      printf "%-24s %12.2f %12.2f %8.2f %14.2f\n", name, q, f, (f > 0) ? q / f : 0, a
    }
    q = med("quillstone", "typed_median"); m = med("quillstone", "caret_move_median"); e = med("quillstone", "ctrl_end_first_repaint")
    printf "targets: typed %.2f ms, caret move %.2f ms (<= 5: %s); Ctrl+End first repaint %.2f ms (<= 50: %s)\n",
      q, m, (q <= 5 && m <= 5) ? "met" : "MISSED", e, (e <= 50) ? "met" : "MISSED"
  }' "$scratch/results"

# The figures of a run with the live preview on beside the same run with it
# off (results PREFIX-on and PREFIX-off), and the typing target:
#   side_by_side PREFIX FIGURES ON_HEADING TARGET_WORDS
side_by_side() {
  awk -v prefix="$1" -v figures="$2" -v heading="$3" -v words="$4" "$medians"'
  END {
    split(figures, order, " ")
    printf "%-24s %12s %12s %8s\n", "figure", heading, "preview off", "ratio"
    for (i = 1; i in order; i++) {
      name = order[i]
      on = med(prefix "-on", name); off = med(prefix "-off", name)
      printf "%-24s %12.2f %12.2f %8.2f\n", name, on, off, (off > 0) ? on / off : 0
    }
    on = med(prefix "-on", "typed_median"); off = med(prefix "-off", "typed_median")
    printf "target: %s %.2f ms, preview off %.2f ms (<= 1.2x: %s)\n",
      words, on, off, (off > 0 && on <= 1.2 * off) ? "met" : "MISSED"
  }' "$scratch/results"
}

printf '\nKeys at the end of a %d MB page with the live preview on and off, %d rounds of %d keys (medians, ms)\n' \
  $(($(stat -c %s "$small_page") / 1000000)) $((2 * rounds)) $((2 * samples))
side_by_side live "load_ms typed_median typed_p90 typed_max caret_move_median caret_move_p90 caret_move_max" \
  "preview on" "typed with the preview on"

# The editor is the left half of the window, the page the right half.
awk '
  $1 == "window" { half = $2 / 2 }
  $1 == "repaint" {
    if ($3 + $5 <= half && key == "") key = $2
    if ($3 >= half && key != "" && page == "") page = $2
    if ($3 >= half) last = $2
  }
  END {
    printf "timeline of one key with the preview on: key sent 0 ms, key painted %s ms, page repainted from %s ms to %s ms (%s)\n",
      key, page, last, (key != "" && page != "" && page > key) ? "after the key: met" : "MISSED"
  }' "$scratch/timeline"

printf '\nKeys at the end of a %d MB page while the live preview loads it, and with it off, %d rounds of %d keys (medians, ms)\n' \
  $(($(stat -c %s "$large_page") / 1000000)) "$rounds" "$samples"
side_by_side loading "typed_median typed_p90 typed_max" "page loading" "typed while the page loads"
