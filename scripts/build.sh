#!/usr/bin/env bash
# Installs what is missing and builds Quillstone (Release, tests included)
# into build/. Shared by ./run and ./test.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh"
# QS_WARNINGS_AS_ERRORS=1 (as CI sets it) makes every compiler warning an error.
case "${QS_WARNINGS_AS_ERRORS:-0}" in
  1) werror=ON ;;
  *) werror=OFF ;;
esac
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DQS_WARNINGS_AS_ERRORS="$werror" >/dev/null
cmake --build "$top/build" -j"$(nproc)"
