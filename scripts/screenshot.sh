#!/usr/bin/env bash
# Takes docs/screenshot.png: Quillstone with an English interface and a small
# highlighted page, on a virtual X screen with a window manager.
# Builds nothing: run ./run or ./test first so build/bin/quillstone exists.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program_folder="$top/build/bin"
out="$top/docs/screenshot.png"

inside() {
  # Runs on the virtual screen; $1 is the scratch folder prepared below.
  local work=$1 wm app i id
  openbox >/dev/null 2>&1 &
  wm=$!
  # Until the window manager is up a new window would get no frame.
  for ((i = 0; i < 50; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  (cd "$work/page" && exec "$work/bin/quillstone" index.html) >"$work/quillstone.log" 2>&1 &
  app=$!
  id=
  for ((i = 0; i < 300; i++)); do
    kill -0 "$app" 2>/dev/null || break
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Quillstone 6[.]0/ && /[0-9]+x[0-9]+/ && !id {id = $1} END {print id}' || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  local status=0
  if [ -z "$id" ]; then
    echo "screenshot: the Quillstone window did not appear; its output:" >&2
    cat "$work/quillstone.log" >&2
    status=1
  else
    # Let the frame, the document window and the highlighting paint.
    sleep 2
    # The focused window with its frame; the whole screen if that fails.
    scrot --overwrite --focused --border "$work/shot.png" 2>/dev/null ||
      scrot --overwrite "$work/shot.png"
  fi
  kill "$app" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  wait 2>/dev/null || true
  return $status
}

if [ "${1:-}" = --inside ]; then
  inside "$2"
  exit
fi

if [ ! -x "$program_folder/quillstone" ]; then
  echo "screenshot: $program_folder/quillstone is missing; build it with ./run or ./test first" >&2
  exit 1
fi

# Tools beyond the build's own packages: scrot takes the picture, x11-utils
# (xwininfo, xprop) tells when the window is there.
missing=()
command -v scrot >/dev/null || missing+=(scrot)
command -v xwininfo >/dev/null && command -v xprop >/dev/null || missing+=(x11-utils)
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v openbox >/dev/null || missing+=(openbox)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program folder of its own, so the person's config.ini and lists in
# build/bin stay untouched and the interface is English.
mkdir -p "$work/bin" "$work/page" "$work/home"
cp "$program_folder/quillstone" "$work/bin/"
cp -r "$top/programfolder/." "$work/bin/"
cp "$top/programfolder/Languages/English.ini" "$work/bin/config.ini"
# Opened by a relative name, so the caption shows no folder of this machine.
cat >"$work/page/index.html" <<'EOF'
<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Field notes</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<!-- The first entry of the season -->
<h1>Field notes</h1>
<p class="lead">Rain until noon, then a clear sky &amp; a cold wind.</p>
<ul>
<li><a href="birds.html">Birds seen today</a></li>
<li><a href="weather.html">Weather log</a></li>
</ul>
<img src="heron.jpg" alt="A grey heron" width="320" height="200">
</body>
</html>
EOF

export HOME="$work/home" XDG_RUNTIME_DIR="$work/home"
unset QT_QPA_PLATFORM
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
if ! timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "${BASH_SOURCE[0]}" --inside "$work"; then
  echo "screenshot: no picture taken" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
cp "$work/shot.png" "$out"
echo "Wrote $out"
