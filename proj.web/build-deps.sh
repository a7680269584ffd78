#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's source packages, with Debian's
# emscripten: SDL2 (browser video, audio and input), SDL2_image and SDL2_mixer (with their own
# bundled decoders: PNG, JPEG and Ogg Vorbis need no further libraries), zlib, and pugixml (one
# source file, compiled with the game). Emscripten's own ports download from outside and are not
# used; nlohmann-json's headers come from Debian's installed package. Everything lands under OUT
# (static archives in OUT/prefix/lib, headers in OUT/prefix/include and OUT/prefix/headers); a
# library already built is skipped.
#   proj.web/build-deps.sh OUT
set -euo pipefail
out="$(realpath -m "${1:?usage: build-deps.sh OUT}")"
jobs="${NAMAKO_WEB_JOBS:-4}"
prefix="$out/prefix"
apt_dir="$out/apt"
src_dir="$out/src"
mkdir -p "$prefix/lib" "$prefix/include" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"

# Debian's emcc finds its JavaScript parser in Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# CMake's checks that run a test program need node without the flags emscripten 3.1.6 gives it.
emulator="/usr/bin/node;--no-experimental-fetch"

# The source packages come from the archive this machine installs from (bookworm), through a
# sources file of the build's own, so the system's apt configuration is left as it is.
archive_uri() {
    local uri
    uri="$(grep -rhoE '^(URIs:|deb) +[^ ]*debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null \
        | grep -v security | head -n1 | awk '{print $2}')"
    echo "${uri:-http://deb.debian.org/debian}"
}
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root
)
fetch_sources() {
    [ -f "$apt_dir/fetched" ] && return
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(archive_uri) bookworm main" \
        > "$apt_dir/sources.list"
    apt-get "${apt_options[@]}" update
    (cd "$src_dir" && apt-get "${apt_options[@]}" source libsdl2 libsdl2-image libsdl2-mixer zlib pugixml)
    touch "$apt_dir/fetched"
}
source_folder() { find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -n1; }

cmake_build() {  # name source-folder cmake-options...
    local name="$1" source="$2"
    shift 2
    [ -f "$out/$name.built" ] && return
    emcmake cmake -S "$source" -B "$out/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$out/build-$name" -j "$jobs"
    cmake --install "$out/build-$name"
    touch "$out/$name.built"
}

build_zlib() {
    [ -f "$out/zlib.built" ] && return
    local source
    source="$(source_folder 'zlib-*')"
    (cd "$source" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a)
    cp "$source/libz.a" "$prefix/lib/"
    cp "$source/zlib.h" "$source/zconf.h" "$prefix/include/"
    touch "$out/zlib.built"
}

build_pugixml() {
    [ -f "$out/pugixml.built" ] && return
    local source
    source="$(source_folder 'pugixml-*')"
    mkdir -p "$prefix/src/pugixml"
    cp "$source"/src/pugixml.cpp "$source"/src/pugixml.hpp "$source"/src/pugiconfig.hpp "$prefix/src/pugixml/"
    cp "$source"/src/pugixml.hpp "$source"/src/pugiconfig.hpp "$prefix/include/"
    touch "$out/pugixml.built"
}

# nlohmann-json is header-only: Debian's installed headers, in a folder of their own (never the
# whole /usr/include, whose headers are the desktop's).
copy_json_headers() {
    [ -d "$prefix/headers/nlohmann" ] && return
    mkdir -p "$prefix/headers"
    cp -r /usr/include/nlohmann "$prefix/headers/"
}

fetch_sources
copy_json_headers
build_zlib
build_pugixml
cmake_build sdl2 "$(source_folder 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build sdl2_image "$(source_folder 'libsdl2-image-*')" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_build sdl2_mixer "$(source_folder 'libsdl2-mixer-*')" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_WAVPACK=OFF
echo "browser libraries ready in $prefix"
