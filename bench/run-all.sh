#!/usr/bin/env bash
# Runs every benchmark: each build/bench/bench_* program, then the whole-program
# start-up timing, the key latency at the end of a large page, the selection
# changes on one and its opening beside a screen reader. Arguments go
# to the benchmark programs (for instance --benchmark_filter=...). QS_BUILD_DIR
# overrides build/.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

failed=()
found=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" "$@" || failed+=("$(basename "$b")")
done
[ $found -eq 1 ] || echo "No benchmark programs in $build/bench; build first (./test)." >&2

echo "== start-up"
"$top/bench/startup.sh" || failed+=(startup)
echo "== key latency"
"$top/bench/keylatency.sh" || failed+=(keylatency)
echo "== selection"
"$top/bench/selection.sh" || failed+=(selection)
echo "== screen reader"
"$top/bench/screenreader.sh" || failed+=(screenreader)

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
