#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when all are present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
    libcairo2-dev libpango1.0-dev libfreetype-dev libvorbis-dev libogg-dev fonts-noto-cjk fonts-dejavu-core
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    xvfb xauth openjdk-17-jdk-headless
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
