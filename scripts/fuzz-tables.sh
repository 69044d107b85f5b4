#!/usr/bin/env bash
# Fuzzes the Paradox, dBASE and CSV readers with libFuzzer under the address
# and undefined-behaviour sanitizers: builds the three targets with clang into
# build-fuzz/, makes seed inputs of the real tables kept beside the
# repository (each table with the files beside it) and of a few CSV files,
# then runs the targets side by side, one core each, for SECONDS each (600
# unless given).
#   scripts/fuzz-tables.sh [SECONDS] [TABLE-DATA-FOLDER]
# Findings land in build-fuzz/findings/, logs in build-fuzz/fuzz_*.log.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
data=${2:-}
if [ -z "$data" ]; then
  for d in "$top/../shared/dbdata" "$top/../../shared/dbdata"; do
    [ -f "$d/README.md" ] && data=$(cd "$d" && pwd) && break
  done
fi
[ -n "$data" ] || { echo "No folder of real tables found; name it as the second argument." >&2; exit 1; }

build=$top/build-fuzz
cmake -S "$top" -B "$build" -DQS_BUILD_FUZZERS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j8 --target fuzz_paradox fuzz_dbase fuzz_csv

marker=$'\n#QSFILE#\n'
largest=262144
# The first file beside $1 whose name matches the pattern (without regard to case).
beside() {
  local dir base
  dir=$(dirname "$1"); base=$(basename "$1"); base=${base%.*}
  find "$dir" -maxdepth 1 -type f -iname "$base.$2" -size -${largest}c | sort | head -n 1
}
# Writes the parts in order, the marker between them; an empty name stays an empty part.
seed() {
  local out=$1 first=1; shift
  : >"$out"
  for part in "$@"; do
    [ $first -eq 1 ] || printf '%s' "$marker" >>"$out"
    first=0
    if [ -n "$part" ]; then cat "$part" >>"$out"; fi
  done
}
# A single index whose key is the table's first field, so that ordering is reached.
ndx_for() {
  local name
  name=$(dd if="$1" bs=1 skip=32 count=10 2>/dev/null | tr -d '\000')
  { head -c 24 /dev/zero; printf '%s' "$name"; head -c $((488 - ${#name})) /dev/zero; } >"$2"
}

seeds=$build/seeds
rm -rf "$seeds"; mkdir -p "$seeds/paradox" "$seeds/dbase" "$seeds/csv" "$build/corpus/paradox" "$build/corpus/dbase" \
  "$build/corpus/csv" "$build/findings"
n=0
while IFS= read -r -d '' table; do
  n=$((n + 1))
  seed "$seeds/paradox/$n" "$table" "$(beside "$table" mb)" "$(beside "$table" 'x[0-9a-f][0-9a-f]')" \
    "$(beside "$table" 'xg[0-9a-f]')"
done < <(find "$data/paradox" -type f -iname '*.db' -size -${largest}c -print0)
while IFS= read -r -d '' table; do
  n=$((n + 1))
  ndx_for "$table" "$seeds/ndx"
  seed "$seeds/dbase/$n" "$table" "$(beside "$table" dbt)" "$(beside "$table" fpt)" "" "$seeds/ndx" \
    "$(beside "$table" cpg)"
done < <(find "$data/dbase" -type f \( -iname '*.dbf' -o -iname '*.bin' \) -size -${largest}c -print0)
printf 'kw1="#QSFILE#"\nkw2="+"\nkw3="\\x0d"\nkw4="\\xff\\xff\\x08\\x00"\n' >"$seeds/dict"
# CSV: each separator, quotes with separators, doubled quotes and line breaks,
# ragged rows, a byte order mark, Windows-1251 and numbers to sort by.
printf 'name,qty,note\r\npear,10,\r\n"Smith, J","say ""hi""",x\r\n' >"$seeds/csv/1"
printf '\x01a\tb\n1\t2\n3\n' >"$seeds/csv/2"
printf '\x02n;m\n1,5;"one\r\ntwo"\n-3,25;b;c\n;\n' >"$seeds/csv/3"
printf '\xef\xbb\xbf\xc8\xec\xff,b\n\xcf\xf0\xe8\xe2\xe5\xf2,2\n"open,x\n' >"$seeds/csv/4"

pids=()
for reader in paradox dbase csv; do
  "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=400000 \
    -print_final_stats=1 -dict="$seeds/dict" -artifact_prefix="$build/findings/$reader-" \
    "$build/corpus/$reader" "$seeds/$reader" >"$build/fuzz_$reader.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=$?
done
for reader in paradox dbase csv; do
  echo "== fuzz_$reader"
  grep -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY' "$build/fuzz_$reader.log" || true
done
ls "$build/findings"
exit $status
