#!/usr/bin/env bash
# Makes the Debian package of the desktop game from an optimised build (build-package, Release):
# dist/namako_1.0.0_ARCH.deb. Install it with `sudo apt install ./dist/namako_*.deb`; it starts
# from the menu and as `namako` (/usr/games), and removing it leaves the player's saves in
# ~/.local/share/namako.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-package --target namako desktopicon assets
packaging/deb/build-deb.sh build-package dist
