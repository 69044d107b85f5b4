#!/usr/bin/env bash
# Whole-program start-up: the time from exec until the frame is shown with
# New1 and the event loop is idle, for quillstone beside its two floors, a
# minimal widgets program and a minimal program linking the browser engine.
# The three are measured in turn within each round, so drift hits all alike.
#   bench/startup.sh [RUNS]      (default 15; QS_BUILD_DIR overrides build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
runs=${1:-15}
target=1.5
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

names=(quillstone minimal-widgets minimal-webengine)
programs=("$build/bin/quillstone" "$build/bench/startup_minimal_widgets" "$build/bench/startup_minimal_webengine")
for p in "${programs[@]}"; do
  [ -x "$p" ] || { echo "startup: $p is missing; build first (./test)" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" HOME="$scratch"
export QS_QUIT_WHEN_IDLE=1
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# One timed start in milliseconds (with fractions); fails when the program
# does not quit by itself in time or quits with an error.
time_one() {
  local start end
  start=$(date +%s%N)
  if ! timeout 30 "$1" >"$scratch/out" 2>&1; then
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
    time_one "${programs[$i]}" >>"$scratch/${names[$i]}"
  done
done

printf 'Start-up to idle frame, offscreen, %d runs each (ms)\n' "$runs"
printf '%-20s %8s %8s %8s\n' program median min max
declare -A med
for n in "${names[@]}"; do
  med[$n]=$(median <"$scratch/$n")
  printf '%-20s %8.1f %8.1f %8.1f\n' "$n" "${med[$n]}" "$(sort -n "$scratch/$n" | head -1)" "$(sort -n "$scratch/$n" | tail -1)"
done
awk -v q="${med[quillstone]}" -v w="${med[minimal-webengine]}" -v t="$target" 'BEGIN {
  r = q / w
  printf "ratio quillstone / minimal-webengine: %.2f (target <= %.1f: %s)\n", r, t, (r <= t) ? "met" : "MISSED"
}'
