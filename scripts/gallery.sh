#!/usr/bin/env bash
# The gallery: builds the test build, plays every journey headless (the CTests journey_*), which
# leave a screenshot of every screen and pop-up they pass in build/gallery/<language>/<journey>/, and draws one
# contact sheet per language into docs/ (gallery-ja.jpg, gallery-zh.jpg), each picture labelled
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
ctest --test-dir build --output-on-failure -j "$(nproc)" -R '^journey_'

mkdir -p docs
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
for language in ja zh; do
    # Each picture labelled with its journey and step, on two lines; small tiles as JPEG keep the
    # sheet a modest download for the README.
    tiles=()
    for shot in build/gallery/"$language"/*/*.png; do
        tiles+=(-label "$(basename "$(dirname "$shot")")\n$(basename "$shot" .png)" "$shot")
    done
    /usr/bin/montage "${tiles[@]}" -font "$font" -pointsize 10 \
        -tile 8x -geometry 150x225+6+6 -background '#f4f1ea' -quality 85 "docs/gallery-$language.jpg"
    echo "docs/gallery-$language.jpg: $((${#tiles[@]} / 3)) screens, $(du -k "docs/gallery-$language.jpg" | cut -f1) KiB"
done
