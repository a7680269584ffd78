#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, then checks it as dpkg and a player would meet it.
#   package_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build="$1"
scratch="$2"
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

deb="$("$source_root/packaging/deb/build-deb.sh" "$build" "$scratch/out")"
[ -f "$deb" ] || { echo "FAIL: no package made" >&2; exit 1; }

# Metadata.
info="$(dpkg-deb -I "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = namako ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[[ "$(field Installed-Size)" =~ ^[0-9]+$ ]] || fail "Installed-Size is '$(field Installed-Size)'"
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libpugixml1v5 zlib1g libc6; do
    grep -q "$library" <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done
grep -q "md5sums" <<<"$info" || fail "no md5sums in the control archive"

# File list: the program, the pack, the desktop entry, the icon, the manual page, and nothing outside /usr.
listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for wanted in ./usr/games/namako ./usr/share/applications/namako.desktop \
    ./usr/share/icons/hicolor/128x128/apps/namako.png ./usr/share/man/man6/namako.6.gz \
    ./usr/share/doc/namako/copyright ./usr/share/doc/namako/changelog.gz \
    ./usr/share/namako/Resources/Splash.png ./usr/share/namako/Resources/Namako_NamakoSheet.plist; do
    grep -qxF "$wanted" <<<"$listing" || fail "missing $wanted"
done
outside="$(grep -vE '^\./(usr(/.*)?)?$' <<<"$listing" || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
pack_files="$(find "$build/Resources" -type f | wc -l)"
packed_files="$(grep -c '^\./usr/share/namako/Resources/.*[^/]$' <<<"$listing")"
[ "$pack_files" -eq "$packed_files" ] || fail "the pack has $pack_files files, the package $packed_files"
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print}' | grep -q . && fail "files not owned by root"

# Unpacked: the desktop entry points at the program and the icon it names; the manual page reads.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
entry="$root/usr/share/applications/namako.desktop"
grep -qx 'Exec=/usr/games/namako' "$entry" || fail "desktop entry's Exec is not the installed program"
grep -qx 'Icon=namako' "$entry" || fail "desktop entry's Icon is not namako"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "desktop entry invalid"; fi
[ "$(head -c 8 "$root/usr/share/icons/hicolor/128x128/apps/namako.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "the icon is not a PNG"
zcat "$root/usr/share/man/man6/namako.6.gz" | grep -q 'headless' || fail "manual page lacks the headless options"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" || fail "lintian found errors"
fi

# The unpacked program finds its pack next to itself (no NAMAKO_RESOURCES, no --resources) and plays.
printf 'wait 1\nscreenshot %s\n' "$scratch/splash.png" > "$scratch/one-step.txt"
if ! env -u NAMAKO_RESOURCES "$root/usr/games/namako" --headless --script "$scratch/one-step.txt" \
    --data "$scratch/data" --seed 1 > "$scratch/run.log" 2>&1; then
    fail "the unpacked program failed: $(cat "$scratch/run.log")"
fi
grep -q "not found" "$scratch/run.log" && fail "the unpacked program misses its pack: $(grep 'not found' "$scratch/run.log" | head -3)"
[ -s "$scratch/splash.png" ] || fail "no screenshot from the unpacked program"

[ "$failures" -eq 0 ] || { echo "$failures package check(s) failed" >&2; exit 1; }
echo "package checks passed: $deb"
