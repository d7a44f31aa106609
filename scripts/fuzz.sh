#!/bin/sh
# Builds the libFuzzer targets with clang in their own build directory, runs
# each target's saved findings once, then fuzzes each target for a while from
# its seed corpus. Any finding fails the script. Without clang/libFuzzer it
# says so and succeeds.
#
# Usage: scripts/fuzz.sh [build-dir] [seconds-per-target] [target...]
#   seconds per target: the argument, else DORVAN_FUZZ_SECONDS, else 8 (the
#   default targets in under a minute, as CI runs them); give more locally,
#   e.g. scripts/fuzz.sh build-fuzz 600 record_fuzz
#   DORVAN_FUZZ_JOBS: build jobs (default: all cores).
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build-fuzz}"
SECS="${2:-${DORVAN_FUZZ_SECONDS:-8}}"
JOBS="${DORVAN_FUZZ_JOBS:-$(nproc)}"
[ $# -ge 2 ] && shift 2 || shift $#
TARGETS="${*:-frame_fuzz stream_fuzz search_fuzz ftplisting_fuzz http_fuzz record_fuzz redact_fuzz}"

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang not found; skipping the fuzz run"
    exit 0
fi
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf '#include <stddef.h>\n#include <stdint.h>\nint LLVMFuzzerTestOneInput(const uint8_t *d, size_t n) { (void)d; (void)n; return 0; }\n' \
    > "$probe_dir/probe.c"
if ! clang -fsanitize=fuzzer,address "$probe_dir/probe.c" -o "$probe_dir/probe" >/dev/null 2>&1; then
    echo "fuzz: clang cannot build libFuzzer targets here; skipping the fuzz run"
    exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVAN_BUILD_FUZZ=ON \
    -DDORVAN_BUILD_EXAMPLES=OFF -DDORVAN_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD" -j"$JOBS" --target $TARGETS

# Seeds and saved findings per target (the frame targets share theirs).
seeds_of() {
    case "$1" in
        frame_fuzz|stream_fuzz) echo tests/fuzz/corpus/frame ;;
        record_fuzz) echo tests/fuzz/corpus/records ;;
        *) echo "tests/fuzz/corpus/${1%_fuzz}" ;;
    esac
}

for t in $TARGETS; do
    bin="$BUILD/tests/fuzz/$t"
    found="tests/fuzz/regressions/${t%_fuzz}"
    if [ -d "$found" ] && [ -n "$(ls -A "$found")" ]; then
        echo "fuzz: $t replays its saved findings"
        "$bin" -timeout=10 -artifact_prefix="$BUILD/fuzz-$t-" "$found"/*
    fi
    work="$BUILD/fuzz-corpus/$t"
    mkdir -p "$work"
    echo "fuzz: running $t for ${SECS}s"
    # Crash inputs land in the build dir, never in the source tree.
    "$bin" -max_total_time="$SECS" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$BUILD/fuzz-$t-" -print_final_stats=1 "$work" "$(seeds_of "$t")"
done
echo "fuzz: no findings"
