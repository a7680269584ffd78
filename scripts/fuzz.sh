#!/usr/bin/env bash
# Fuzzes the targets of fuzz/ with libFuzzer (Debian's clang), each for the given time.
#   scripts/fuzz.sh [-t SECONDS] [-j PARALLEL] [-c] [TARGET...]   (default: 600 s, 4 at a time, all)
# Builds build-fuzz/ (clang, ASan + UBSan, coverage), seeds each target's working corpus
# (build-fuzz/corpus/TARGET) from fuzz/corpus, fuzz/findings and the asset pack, and fuzzes in
# fork mode: a finding is kept in build-fuzz/findings/TARGET/ and the target fuzzes on, so that a
# run reports every finding, not only the first. Logs, with the sanitizers' reports:
# build-fuzz/logs/TARGET.log. Keep a finding by copying it into fuzz/findings/TARGET/.
# -c (the test command's check): exits 1 when any target found anything or did not run.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=600
parallel=4
check=0
while getopts "t:j:c" option; do
    case "$option" in
        t) seconds="$OPTARG" ;;
        j) parallel="$OPTARG" ;;
        c) check=1 ;;
        *) echo "usage: $0 [-t SECONDS] [-j PARALLEL] [-c] [TARGET...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

"$root/scripts/install-deps.sh"

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNAMAKO_SANITIZE=ON -DNAMAKO_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_programs -j "$parallel"

# Every target fuzz/CMakeLists.txt declares, whoever added it.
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

# Prints "TARGET: N executions, T s of S s, F findings" and each finding's report; its status
# is 1 when the target found anything or never ran.
fuzz_one() {
    local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1/"
    local log="$build/logs/$target.log"
    mkdir -p "$corpus" "$findings" "$build/logs"
    # Findings of earlier runs stay; only the ones made after this mark are reported.
    local mark="$build/logs/$target.start"
    touch "$mark"
    if [ -z "$(ls -A "$corpus")" ]; then
        cp "$root/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
        cp "$root/fuzz/findings/$target/"* "$corpus/" 2>/dev/null || true
        pack_seeds "$target" | while IFS= read -r seed; do cp "$seed" "$corpus/"; done
    fi
    # Fork mode: the inputs run in a child job whose output (the engine logs every refused
    # input) stays in the job's own log; a job that crashes, times out or runs out of memory
    # has its input kept and its whole report, sanitizer lines included, copied into this log.
    "$build/fuzz/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings" "$corpus" >"$log" 2>&1 || true
    local runs found
    # The parent's last progress line: "#EXECUTIONS: cov: … time: Ts …".
    runs=$(grep -o '^#[0-9]*: cov' "$log" | tail -1 | grep -o '[0-9]*' || true)
    found=$(find "$findings" -type f -newer "$mark" | wc -l)
    echo "$target: ${runs:-no} executions in $seconds s, $found findings"
    for finding in $(find "$findings" -type f -newer "$mark"); do
        echo "--- $finding"
        "$build/fuzz/fuzz_$target" "$finding" 2>&1 | grep -E 'ERROR|SUMMARY|fuzz |#[0-9] ' | head -20 || true
    done
    [ -n "$runs" ] && [ "$found" -eq 0 ]
}
export -f fuzz_one pack_seeds
export build root seconds

if printf '%s\n' "$@" | xargs -P "$parallel" -I{} bash -c 'fuzz_one {}'; then
    exit 0
fi
[ "$check" = 1 ] && { echo "fuzzing found something (or a target did not run): see above and $build/logs/" >&2; exit 1; }
exit 0
