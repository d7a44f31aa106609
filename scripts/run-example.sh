#!/bin/sh
# Builds the kit and runs the example host (the kit's main job, end to end).
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
./scripts/install-deps.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target dorvan_example_host
"$BUILD/examples/dorvan_example_host"
