#!/bin/sh
# Installs the built kit into a fresh prefix, then builds the record host
# against it twice, once with pkg-config's flags and once as a CMake project
# that finds the package, and runs both.
#   check.sh <build dir> <work dir> <C++ compiler> "<compile and link flags>"
set -eu
BUILD="$1"
WORK="$2"
CXX="$3"
FLAGS="$4"
HERE="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$WORK"
mkdir -p "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
LIBDIR="$(dirname "$(find "$PREFIX" -name 'libdorvancore.so*' | head -n 1)")"

echo "pkg-config host"
PKG_CONFIG_PATH="$LIBDIR/pkgconfig" pkg-config --cflags --libs dorvancore
# shellcheck disable=SC2046,SC2086
"$CXX" -std=c++17 $FLAGS $(PKG_CONFIG_PATH="$LIBDIR/pkgconfig" pkg-config --cflags dorvancore) \
    "$HERE/recordhost.cpp" -o "$WORK/pc-host" \
    $(PKG_CONFIG_PATH="$LIBDIR/pkgconfig" pkg-config --libs dorvancore) -Wl,-rpath,"$LIBDIR"
"$WORK/pc-host"

echo "CMake host"
cmake -S "$HERE" -B "$WORK/cmake-host" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_CXX_COMPILER="$CXX" \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" >/dev/null
cmake --build "$WORK/cmake-host" >/dev/null
"$WORK/cmake-host/record_host"
