#!/usr/bin/env bash
# The Debian package as Debian's own checker judges it: `cpack -G DEB` from the
# build folder ($1), then lintian, which must report no error and no warning
# but those a package that CPack builds cannot avoid (listed below, each with
# its reason). Depends must name every package once, the run-time ones among
# them.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(find "$work" -maxdepth 1 -name '*.deb' | head -1)
[ -n "$deb" ] || fail "no package made"

# Warnings CPack leaves no way around, as "tag<TAB>reason"; none today.
unavoidable=()

report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "$report"
unexplained=
while IFS= read -r line; do
  case "$line" in
    E:*) unexplained+="$line"$'\n' ;;
    W:*)
      tag=$(echo "$line" | awk '{print $3}')
      known=
      for entry in "${unavoidable[@]}"; do
        [ "${entry%%$'\t'*}" = "$tag" ] && known=1
      done
      [ -n "$known" ] || unexplained+="$line"$'\n'
      ;;
  esac
done <<<"$report"
[ -z "$unexplained" ] || fail "lintian: $unexplained"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',' '\n' | awk '{print $1}' | sed '/^$/d')
twice=$(echo "$names" | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names these twice: $twice"
for needed in xdg-utils qt6-translations-l10n breeze-icon-theme libqt6webenginecore6-bin libqt6svg6; do
  echo "$names" | grep -qx "$needed" || fail "Depends lacks $needed: $depends"
done
echo "PASS: Debian package"
