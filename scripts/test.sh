#!/usr/bin/env bash
# The test command: installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test through CTest, fuzzes every fuzz target briefly from its corpus (30 s each, as
# many at once as there are cores; any finding fails), plays the browser build in headless
# Chromium (scripts/web-test.sh), then builds every target optimised (Release), since some
# warnings (errors here) appear only under optimisation. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNAMAKO_SANITIZE=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/fuzz.sh -c -t 30 -j "$(nproc)"
scripts/web-test.sh
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-rel
