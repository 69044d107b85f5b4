#!/usr/bin/env bash
# Whole-program start-up of quillstone beside its floor, a bare editor
# control with the HTML lexer and a line-number margin, and two references:
# a minimal widgets program and a minimal program linking the browser engine.
#  1. offscreen: from exec until the frame is shown and the event loop idle;
#  2. under Xvfb with a window manager: from exec until the window is mapped,
#     and the resident memory once the program has been idle for a while
#     (bench/x11/startwatch.cpp).
# The programs are measured in turn within each round, so drift hits all alike.
#   bench/startup.sh [RUNS]      (default 15; QS_BUILD_DIR overrides build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
runs=${1:-15}
map_target=1.6
memory_target_mib=50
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

# Under the X server: "map-ms rss-kib" per start, one file per program.
cat >"$scratch/session.sh" <<'EOF'
for p in "${programs[@]}"; do "$build/bench/x11_startwatch" "$p" >/dev/null; done
for ((r = 0; r < runs; r++)); do
  for i in "${!programs[@]}"; do
    "$build/bench/x11_startwatch" "${programs[$i]}" 2>/dev/null >>"$scratch/x11-${names[$i]}"
  done
done
EOF
{
  declare -p names programs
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
awk -v q="${map[quillstone]}" -v f="${map[minimal-qscintilla]}" -v i="${idle[quillstone]}" \
  -v fi="${idle[minimal-qscintilla]}" -v m="${mem[quillstone]}" -v t="$map_target" -v mt="$memory_target_mib" 'BEGIN {
  printf "quillstone / minimal-qscintilla: mapped %.2f (target <= %.1f: %s), idle offscreen %.2f\n",
    q / f, t, (q / f <= t) ? "met" : "MISSED", i / fi
  printf "quillstone memory at idle: %.1f MiB (target <= %d: %s)\n", m, mt, (m <= mt) ? "met" : "MISSED"
}'
