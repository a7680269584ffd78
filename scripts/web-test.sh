#!/usr/bin/env bash
# The browser test: builds the browser build (scripts/web.sh --build) from the test build's asset
# pack, draws the desktop's title headless as the reference, then plays the page in Debian's
# Chromium, headless, driven by playwright-core (proj.web/test). Run by scripts/test.sh after the
# desktop tests; needs the desktop build in build (or NAMAKO_DESKTOP_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
desktop_build="${NAMAKO_DESKTOP_BUILD:-build}"
out="build-web/browser-test"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
install=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || install+=(chromium)
command -v npm >/dev/null || install+=(nodejs npm)
if [ ${#install[@]} -gt 0 ]; then
    echo "Installing: ${install[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${install[@]}"
fi

NAMAKO_DESKTOP_BUILD="$desktop_build" scripts/web.sh --build

# The title as the desktop build draws it, the moment the browser test looks at it.
rm -rf "$out"
mkdir -p "$out"
printf 'wait 4\ntapnode PyAllSkip100\nwait 2\nscreenshot %s\n' "$(pwd)/$out/title-desktop.png" > "$out/title.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$desktop_build/proj.desktop/namako" --headless --script "$out/title.txt" --data "$out/desktop-data" \
    --lang ja --seed 1 --resources "$desktop_build/Resources" > "$out/desktop.log" 2>&1 \
    || { cat "$out/desktop.log"; exit 1; }

(cd proj.web/test && npm ci --no-audit --no-fund --loglevel=error)
node proj.web/test/browser_test.mjs build-web/game/proj.web "$out/title-desktop.png" "$out"
