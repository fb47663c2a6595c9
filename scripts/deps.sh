#!/usr/bin/env bash
# Installs the Debian packages Corvane needs. Safe to run again.
#   scripts/deps.sh          everything: build, run, test, and build and check the package
#   scripts/deps.sh --demo   only what building the programs and running the demo need
#   scripts/deps.sh --package  only what building the Debian package needs (scripts/package.sh
#                            on a server): debian/control's Build-Depends and the tools around
set -euo pipefail

# Building the programs and the demo's tools, and running them on the embedded engine with the
# SQLite source (isql-fb and sqlite3 show what landed).
demo=(
    build-essential cmake ccache pkg-config
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
    unixodbc unixodbc-dev odbcinst libsqliteodbc sqlite3
    qt6-base-dev libxcb1-dev
    libpugixml-dev
)
# The tests: the servers on loopback, the other ODBC drivers, a display, the test libraries.
tests=(
    clang-format procps
    firebird3.0-server tdsodbc odbc-postgresql postgresql
    qt6-wayland xvfb
    libgtest-dev libbenchmark-dev python3 python3-prometheus-client
    g++-mingw-w64-x86-64-posix wine wine64 zip ninja-build wixl
)
# The Debian package: its build, lintian, and the checks of its manual pages, units and log
# rotation.
package=(
    debhelper lintian man-db systemd logrotate
)

# Building the package alone: debian/control's Build-Depends, dpkg-buildpackage, and git (the
# build copies the tracked files).
package_build=(
    build-essential debhelper git
    cmake pkgconf firebird-dev libpugixml-dev libxcb1-dev qt6-base-dev unixodbc-dev
)

case "${1:-}" in
    --demo) packages=("${demo[@]}") ;;
    --package) packages=("${package_build[@]}") ;;
    "") packages=("${demo[@]}" "${tests[@]}" "${package[@]}" "${package_build[@]}") ;;
    *)
        echo "usage: scripts/deps.sh [--demo | --package]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
