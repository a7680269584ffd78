#!/usr/bin/env bash
# The gallery: builds the test build, plays every journey headless (the CTests playthrough_*), which
# leave a screenshot of every screen and pop-up they pass in build/gallery/<language>/, and draws one
# contact sheet per language into docs/ (gallery-ja.png, gallery-zh.png), each picture labelled
# with its journey and step. Installs what it needs from Debian (imagemagick for montage).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends imagemagick
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNAMAKO_SANITIZE=ON
cmake --build build
rm -rf build/gallery
ctest --test-dir build --output-on-failure -j "$(nproc)" -R '^playthrough_'

mkdir -p docs
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
for language in ja zh; do
    shots=(build/gallery/"$language"/*.png)
    # Small tiles, 256 colours: the sheet stays a modest download for the README.
    /usr/bin/montage "${shots[@]}" -font "$font" -pointsize 11 -set label '%t' \
        -tile 8x -geometry 150x225+6+6 -background '#f4f1ea' -colors 256 "docs/gallery-$language.png"
    echo "docs/gallery-$language.png: ${#shots[@]} screens, $(du -k "docs/gallery-$language.png" | cut -f1) KiB"
done
