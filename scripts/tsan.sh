#!/bin/sh
# Builds the kit with ThreadSanitizer and runs the whole suite under it; any
# race in the kit's own code fails the test that meets it. Only the test-only
# HTTPS server library is suppressed (scripts/tsan.supp).
# Usage: scripts/tsan.sh [build-dir]   (JOBS=n limits the parallel jobs)
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build-tsan}"
JOBS="${JOBS:-$(nproc)}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=TSan -DDORVAN_BUILD_BENCH=OFF -DDORVAN_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/scripts/tsan.supp ${TSAN_OPTIONS:-}" \
    ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --timeout 600
