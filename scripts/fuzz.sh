#!/usr/bin/env bash
# Fuzzes the targets of fuzz/ with libFuzzer (Debian's clang), each for the given time.
#   scripts/fuzz.sh [-t SECONDS] [-j PARALLEL] [TARGET...]   (default: 600 s, 4 at a time, all)
# Builds build-fuzz/ (clang, ASan + UBSan, coverage), seeds each target's working corpus
# (build-fuzz/corpus/TARGET) from fuzz/corpus, fuzz/findings and the asset pack, and writes
# what it finds to build-fuzz/findings/TARGET/. Logs: build-fuzz/logs/TARGET.log; the last line
# per target gives its executions. Keep a finding by copying it into fuzz/findings/TARGET/.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=600
parallel=4
while getopts "t:j:" option; do
    case "$option" in
        t) seconds="$OPTARG" ;;
        j) parallel="$OPTARG" ;;
        *) echo "usage: $0 [-t SECONDS] [-j PARALLEL] [TARGET...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

"$root/scripts/install-deps.sh"
fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNAMAKO_SANITIZE=ON -DNAMAKO_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_programs -j "$parallel"

if [ $# -eq 0 ]; then
    set -- $(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//' | grep -v '\.' )
fi

# The seeds a target names in fuzz/CMakeLists.txt (pack files, or --glob PATTERN FOLDER).
pack_seeds() {
    local pattern="*" expect_pattern=0
    while IFS= read -r argument; do
        if [ "$expect_pattern" = 1 ]; then pattern="$argument"; expect_pattern=0
        elif [ "$argument" = "--glob" ]; then expect_pattern=1
        elif [ -d "$argument" ]; then find "$argument" -type f -name "$pattern"
        elif [ -f "$argument" ]; then echo "$argument"
        fi
    done < "$build/fuzz/seeds/$1.args"
}

fuzz_one() {
    local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1/"
    mkdir -p "$corpus" "$findings" "$build/logs"
    # Findings of earlier runs stay; only the ones made after this mark are reported.
    local mark="$build/logs/$target.start"
    touch "$mark"
    if [ -z "$(ls -A "$corpus")" ]; then
        cp "$root/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
        cp "$root/fuzz/findings/$target/"* "$corpus/" 2>/dev/null || true
        pack_seeds "$target" | while IFS= read -r seed; do cp "$seed" "$corpus/"; done
    fi
    # The engine logs every refused input; its stderr is closed (libFuzzer keeps its own).
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings" "$corpus" \
        >"$build/logs/$target.log" 2>&1 || true
    local runs took found
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo "?")
    # The time libFuzzer ran (less than asked when it stopped at a finding).
    took=$(grep -o '^Done [0-9]* runs in [0-9]* second' "$build/logs/$target.log" | grep -o '[0-9]* second' || echo "stopped at a finding, before")
    found=$(find "$findings" -type f -newer "$mark" | wc -l)
    echo "$target: $runs executions, $took(s) of $seconds s, $found findings"
    for finding in $(find "$findings" -type f -newer "$mark"); do
        echo "--- $finding"
        "$build/fuzz/fuzz_$target" "$finding" 2>&1 | grep -E 'ERROR|SUMMARY|fuzz |#[0-9] ' | head -20 || true
    done
}
export -f fuzz_one pack_seeds
export build root seconds

printf '%s\n' "$@" | xargs -P "$parallel" -I{} bash -c 'fuzz_one {}'
