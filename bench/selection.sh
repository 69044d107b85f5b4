#!/usr/bin/env bash
# Selection changes on a 100 MB page, and another program pasting the X
# selection of all of it, under Xvfb with a window manager
# (bench/x11/selection.cpp).
#   bench/selection.sh [RUNS]      (default 5; QS_BUILD_DIR overrides build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QS_BUILD_DIR:-$top/build}
runs=${1:-5}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
for p in "$build/bench/x11_selection" "$build/tests/readselection"; do
  [ -x "$p" ] || { echo "selection: $p is missing; build first (./test)" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch" HOME="$scratch"
"$top/scripts/x11-session.sh" env QT_QPA_PLATFORM=xcb "$build/bench/x11_selection" "$build/tests/readselection" "$runs" \
  2> >(grep -v propagateSizeHints >&2)
