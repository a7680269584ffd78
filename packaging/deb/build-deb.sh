#!/usr/bin/env bash
# Makes the Debian package of the desktop game from a build folder: the program, its asset pack in
# /usr/share/namako/Resources, a desktop entry, an icon cut from the pack, the manual page, the
# copyright and changelog. The player's saves live in ~/.local/share/namako and are no part of it.
#   packaging/deb/build-deb.sh BUILD_DIR OUT_DIR      (writes OUT_DIR/namako_VERSION_ARCH.deb)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:?usage: build-deb.sh BUILD_DIR OUT_DIR}")"
out="$(realpath -m "${2:?usage: build-deb.sh BUILD_DIR OUT_DIR}")"
version="1.0.0"
arch="$(dpkg --print-architecture)"

program="$build/proj.desktop/namako"
pack="$build/Resources"
icon_tool="$build/tools/desktopicon/desktopicon"
for needed in "$program" "$icon_tool" "$pack/Namako_NamakoSheet.plist"; do
    [ -e "$needed" ] || { echo "build-deb.sh: $needed is missing; build the namako, desktopicon and assets targets" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
install -d "$root/DEBIAN" "$root/usr/games" "$root/usr/share/namako" "$root/usr/share/applications" \
    "$root/usr/share/icons/hicolor/128x128/apps" "$root/usr/share/man/man6" "$root/usr/share/doc/namako"

install -m 0755 "$program" "$root/usr/games/namako"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/games/namako"
cp -r "$pack" "$root/usr/share/namako/Resources"
install -m 0644 "$here/namako.desktop" "$root/usr/share/applications/namako.desktop"
"$icon_tool" "$pack/Namako_NamakoSheet.plist" Nk100 128 "$root/usr/share/icons/hicolor/128x128/apps/namako.png"
gzip -9n -c "$here/namako.6" > "$root/usr/share/man/man6/namako.6.gz"
install -m 0644 "$here/copyright" "$root/usr/share/doc/namako/copyright"
gzip -9n -c "$here/changelog" > "$root/usr/share/doc/namako/changelog.gz"
find "$root/usr" -type d -exec chmod 0755 {} +
find "$root/usr" -type f ! -path "$root/usr/games/*" -exec chmod 0644 {} +

# The shared libraries the program loads, as package dependencies.
mkdir -p "$work/debian"
printf 'Source: namako\n\nPackage: namako\nArchitecture: any\n' > "$work/debian/control"
depends="$(cd "$work" && dpkg-shlibdeps -O -e root/usr/games/namako 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"

cat > "$root/DEBIAN/control" <<CONTROL
Package: namako
Version: $version
Architecture: $arch
Maintainer: The Namako developers <dev@namakogame.app>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Homepage: https://namakogame.app/
Description: break stones on a beach and flick namako into a bucket
 A casual game: break stones on a beach, flick the namako (sea cucumbers)
 that jump out into a bucket, collect all 32 kinds in an encyclopedia and
 give them as presents to the ikemen who waits behind a door. His affection
 unlocks voiced lines and, at the end, a story. Japanese and Chinese texts.
CONTROL
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
deb="$out/namako_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
