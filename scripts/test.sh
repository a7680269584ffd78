#!/usr/bin/env bash
# The test command: installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test through CTest, then the browser test (scripts/web-test.sh: the game built for the
# browser and played in headless Chromium), then builds every target optimised (Release), since some
# warnings (errors here) appear only under optimisation. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNAMAKO_SANITIZE=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/web-test.sh
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-rel
