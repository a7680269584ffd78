#!/usr/bin/env bash
# Installs what is missing, builds an optimised desktop game and runs it in a window.
# Arguments are passed to the game (for example --lang zh --scale 1.5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release -DNAMAKO_SANITIZE=OFF
cmake --build build-play --target namako
exec build-play/proj.desktop/namako "$@"
