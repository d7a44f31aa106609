#!/bin/sh
# Installs every package the kit builds, runs and tests with. Safe to run again.
set -eu

PACKAGES="
build-essential cmake pkg-config ccache
qtbase5-dev libquazip1-qt5-dev
libcurl4-openssl-dev libnghttp2-dev libssl-dev
nlohmann-json3-dev libspdlog-dev libfmt-dev
libsqlite3-dev zlib1g-dev libpcre2-dev
libgtest-dev libgmock-dev libbenchmark-dev
python3 python3-pyftpdlib libcpp-httplib-dev openssl
iproute2 util-linux
"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
