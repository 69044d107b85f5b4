#!/usr/bin/env bash
# Takes the README's pictures: Quillstone with a small page and the find bar
# open on it, in English (docs/screenshot.png) and in Russian
# (docs/screenshot-ru.png), on a virtual X screen with a window manager.
#   --scale N   draws them at N times the size, as on a dense screen
#   --out DIR   writes them into DIR instead of docs/
# Builds nothing: run ./run or ./test first so build/bin/quillstone exists.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program_folder="$top/build/bin"

inside() {
  # Runs on the virtual screen: $1 the scratch folder, $2 the language, $3
  # the text to find, $4 the scale.
  local work=$1 language=$2 find=$3 scale=$4 app i id
  (cd "$work/page-$language" && QT_SCALE_FACTOR=$scale exec "$work/bin-$language/quillstone" index.html) \
    >"$work/quillstone.log" 2>&1 &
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
    # Let the frame, the document window and the highlighting paint, then
    # open the find bar and type into it as a person does.
    sleep 2
    xdotool key --clearmodifiers ctrl+shift+f
    sleep 0.5
    xdotool type --delay 250 "$find"
    sleep 1
    # The window with the window manager's frame around it.
    import -frame -window "$id" "$work/shot.png"
  fi
  kill "$app" 2>/dev/null || true
  wait 2>/dev/null || true
  return $status
}

if [ "${1:-}" = --inside ]; then
  shift
  inside "$@"
  exit
fi

scale=1
out="$top/docs"
while [ $# -gt 0 ]; do
  case $1 in
    --scale) scale=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--scale N] [--out DIR]" >&2; exit 2 ;;
  esac
done

if [ ! -x "$program_folder/quillstone" ]; then
  echo "screenshot: $program_folder/quillstone is missing; build it with ./run or ./test first" >&2
  exit 1
fi

# Tools beyond the build's own packages: imagemagick takes the picture,
# x11-utils (xwininfo, xprop) tells when the window is there, xdotool types.
missing=()
command -v import >/dev/null || missing+=(imagemagick)
command -v xwininfo >/dev/null && command -v xprop >/dev/null || missing+=(x11-utils)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xauth >/dev/null || missing+=(xauth)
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

# A program folder for each language, so the person's config.ini and lists
# in build/bin stay untouched. The frame stands where a previous run left
# it, a little larger than at a first start.
prepare() {
  local language=$1
  mkdir -p "$work/bin-$language" "$work/page-$language"
  cp "$program_folder/quillstone" "$work/bin-$language/"
  cp -r "$top/programfolder/." "$work/bin-$language/"
  {
    [ "$language" = en ] && cat "$top/programfolder/Languages/English.ini"
    printf '\n[WINDOW]\nLeft=82\nTop=84\nWidth=860\nHeight=580\nMaximized=0\n'
  } >"$work/bin-$language/config.ini"
}

prepare en
# Opened by a relative name, so the caption shows no folder of this machine.
cat >"$work/page-en/index.html" <<'EOF'
<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Field notes</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<main>
<article data-day="12">
<!-- The first entry of the season -->
<h1>Field notes</h1>
<p class="lead">Rain until noon, then a clear sky &amp; a cold wind.</p>
<figure>
<img src="heron.jpg" alt="A grey heron" width="320" height="200">
<figcaption>A grey heron by the reeds</figcaption>
</figure>
<nav><a href="birds.html">Birds seen today</a> · <a href="weather.html">Weather log</a></nav>
</article>
</main>
</body>
</html>
EOF

prepare ru
cat >"$work/page-ru/index.html" <<'EOF'
<!doctype html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Полевые заметки</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<main>
<article data-day="12">
<!-- Первая запись сезона -->
<h1>Полевые заметки</h1>
<p class="lead">Дождь до полудня, потом ясное небо &amp; холодный ветер.</p>
<figure>
<img src="heron.jpg" alt="Серая цапля" width="320" height="200">
<figcaption>Серая цапля у камышей</figcaption>
</figure>
<nav><a href="birds.html">Птицы за день</a> · <a href="weather.html">Журнал погоды</a></nav>
</article>
</main>
</body>
</html>
EOF

export HOME="$work/home" XDG_RUNTIME_DIR="$work/home"
mkdir -p "$HOME"
chmod 700 "$HOME"
unset QT_QPA_PLATFORM
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export X11_SESSION_SCREEN="$((1024 * scale))x$((768 * scale))x24"
mkdir -p "$out"
for shot in "en heron screenshot.png" "ru цапля screenshot-ru.png"; do
  read -r language find name <<<"$shot"
  if ! timeout 120 "$top/scripts/x11-session.sh" "${BASH_SOURCE[0]}" --inside "$work" "$language" "$find" "$scale"; then
    echo "screenshot: no picture taken" >&2
    exit 1
  fi
  cp "$work/shot.png" "$out/$name"
  echo "Wrote $out/$name"
done
