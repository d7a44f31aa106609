#!/bin/sh
# Builds the kit and runs every test. Usage: scripts/test.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
./scripts/install-deps.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=CI >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 180
