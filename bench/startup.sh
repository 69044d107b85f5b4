#!/usr/bin/env bash
# Whole-program start-up of quillstone beside its floor, a bare editor
# control with the HTML lexer and a line-number margin, and references: a
# minimal widgets program, a minimal program linking the browser engine and,
# when it is installed (apt-get install featherpad), the FeatherPad editor.
#  1. offscreen: from exec until the frame is shown and the event loop idle;
#  2. under Xvfb with a window manager: from exec until the window is mapped,
#     and the resident memory once the program has been idle for a while
#     (bench/x11/startwatch.cpp);
#  3. quillstone's own timeline under X11 (app/startuptimeline.h): the median
#     time of each step from exec to the first paint, and the libraries
#     mapped at the first paint.
# The programs are measured in turn within each round, so drift hits all alike.
#   bench/startup.sh [RUNS]      (default 15; QS_BUILD_DIR overrides build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
runs=${1:-15}
map_target=1.3
featherpad_target=0.5
memory_target_mib=50
featherpad=/usr/bin/featherpad
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

names=(quillstone minimal-qscintilla minimal-widgets minimal-webengine)
programs=("$build/bin/quillstone" "$build/bench/startup_minimal_qscintilla" "$build/bench/startup_minimal_widgets"
  "$build/bench/startup_minimal_webengine")
for p in "${programs[@]}" "$build/bench/x11_startwatch"; do
  [ -x "$p" ] || { echo "startup: $p is missing; build first (./test)" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch" HOME="$scratch"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# One timed start in milliseconds (with fractions); fails when the program
# does not quit by itself in time or quits with an error.
time_one() {
  local start end
  start=$(date +%s%N)
  if ! QT_QPA_PLATFORM=offscreen QS_QUIT_WHEN_IDLE=1 timeout 30 "$1" >"$scratch/out" 2>&1; then
    echo "startup: $1 failed or did not quit by itself; its output:" >&2
    cat "$scratch/out" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) | awk '{printf "%.1f\n", $1 / 1000}'
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The first start of each fills the page cache; it is not counted.
for p in "${programs[@]}"; do time_one "$p" >/dev/null; done
for ((r = 0; r < runs; r++)); do
  for i in "${!programs[@]}"; do
    time_one "${programs[$i]}" >>"$scratch/idle-${names[$i]}"
  done
done

# Under the X server: "map-ms rss-kib" per start, one file per program;
# quillstone's timeline of each start in a file of its own.
x11_names=("${names[@]}")
x11_programs=("${programs[@]}")
if [ -x "$featherpad" ]; then
  x11_names+=(featherpad)
  x11_programs+=("$featherpad")
fi
cat >"$scratch/session.sh" <<'EOF'
for p in "${x11_programs[@]}"; do "$build/bench/x11_startwatch" "$p" >/dev/null; done
for ((r = 0; r < runs; r++)); do
  for i in "${!x11_programs[@]}"; do
    timeline=
    [ "${x11_names[$i]}" = quillstone ] && timeline="$scratch/timeline-$r"
    QS_STARTUP_TIMELINE=$timeline "$build/bench/x11_startwatch" "${x11_programs[$i]}" 2>/dev/null \
      >>"$scratch/x11-${x11_names[$i]}"
  done
done
EOF
{
  declare -p names programs x11_names x11_programs
  echo "build=$build runs=$runs scratch=$scratch"
  cat "$scratch/session.sh"
} >"$scratch/session-full.sh"
"$top/scripts/x11-session.sh" env QT_QPA_PLATFORM=xcb bash "$scratch/session-full.sh"

printf 'Start-up, %d runs each: median (min-max)\n' "$runs"
printf '%-20s %22s %22s %14s\n' program "idle offscreen (ms)" "mapped on X11 (ms)" "memory (MiB)"
declare -A idle map mem
for n in "${names[@]}"; do
  idle[$n]=$(median <"$scratch/idle-$n")
  map[$n]=$(awk '{print $1}' "$scratch/x11-$n" | median)
  mem[$n]=$(awk '{print $2 / 1024}' "$scratch/x11-$n" | median)
  printf '%-20s %8.1f (%5.1f-%5.1f) %8.1f (%5.1f-%5.1f) %14.1f\n' "$n" "${idle[$n]}" \
    "$(sort -n "$scratch/idle-$n" | head -1)" "$(sort -n "$scratch/idle-$n" | tail -1)" "${map[$n]}" \
    "$(awk '{print $1}' "$scratch/x11-$n" | sort -n | head -1)" "$(awk '{print $1}' "$scratch/x11-$n" | sort -n | tail -1)" \
    "${mem[$n]}"
done
fp=0
if [ -s "$scratch/x11-featherpad" ]; then
  fp=$(awk '{print $1}' "$scratch/x11-featherpad" | median)
  printf '%-20s %22s %8.1f (%5.1f-%5.1f) %14.1f\n' featherpad "-" "$fp" \
    "$(awk '{print $1}' "$scratch/x11-featherpad" | sort -n | head -1)" \
    "$(awk '{print $1}' "$scratch/x11-featherpad" | sort -n | tail -1)" \
    "$(awk '{print $2 / 1024}' "$scratch/x11-featherpad" | median)"
fi
awk -v q="${map[quillstone]}" -v f="${map[minimal-qscintilla]}" -v i="${idle[quillstone]}" -v fp="$fp" \
  -v fi="${idle[minimal-qscintilla]}" -v m="${mem[quillstone]}" -v t="$map_target" -v mt="$memory_target_mib" \
  -v ft="$featherpad_target" 'BEGIN {
  printf "quillstone / minimal-qscintilla: mapped %.2f (target <= %.1f: %s), idle offscreen %.2f\n",
    q / f, t, (q / f <= t) ? "met" : "MISSED", i / fi
  if (fp > 0)
    printf "quillstone / featherpad: mapped %.2f (target <= %.1f: %s); the floor / featherpad: %.2f\n",
      q / fp, ft, (q / fp <= ft) ? "met" : "MISSED", f / fp
  else
    printf "featherpad is not installed (apt-get install featherpad): no ratio to it\n"
  printf "quillstone memory at idle: %.1f MiB (target <= %d: %s)\n", m, mt, (m <= mt) ? "met" : "MISSED"
}'

# The timeline: each step's median over the starts, and what the first paint
# had mapped (the last start's).
printf '\nquillstone under X11, ms from exec (median of %d):\n' "$runs"
cat "$scratch"/timeline-* | awk '$1 == "mark" {
    what = $3; for (i = 4; i <= NF; i++) what = what " " $i
    if (!(what in n)) order[++steps] = what
    v[what, ++n[what]] = $2
  }
  END {
    for (s = 1; s <= steps; s++) {
      what = order[s]; c = n[what]
      for (i = 1; i <= c; i++) a[i] = v[what, i]
      for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      printf "  %8.2f  %s\n", (c % 2) ? a[(c + 1) / 2] : (a[c / 2] + a[c / 2 + 1]) / 2, what
    }
  }'
last=$(ls "$scratch"/timeline-* | sort -t- -k2 -n | tail -1)
printf 'libraries mapped at the first paint: %d (tests/tst_app_startuplibraries.cpp holds which may be)\n' \
  "$(grep -c '^mapped ' "$last")"
