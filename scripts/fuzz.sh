#!/bin/sh
# Builds the libFuzzer targets with clang in their own build directory and
# runs each for a short while (DORVAN_FUZZ_SECONDS, default 30). Any finding
# fails the script. Without clang/libFuzzer it says so and succeeds.
# Usage: scripts/fuzz.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build-fuzz}"
SECS="${DORVAN_FUZZ_SECONDS:-30}"
TARGETS="frame_fuzz stream_fuzz"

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
for t in $TARGETS; do
    cmake --build "$BUILD" -j"$(nproc)" --target "$t"
done

for t in $TARGETS; do
    seeds="tests/fuzz/corpus"
    work="$BUILD/fuzz-corpus/$t"
    mkdir -p "$work"
    echo "fuzz: running $t for ${SECS}s"
    # Crash inputs land in the build dir, never in the source tree.
    "$BUILD/tests/fuzz/$t" -max_total_time="$SECS" -max_len=4096 -timeout=10 \
        -artifact_prefix="$BUILD/fuzz-" -print_final_stats=1 "$work" "$seeds"
done
echo "fuzz: no findings"
