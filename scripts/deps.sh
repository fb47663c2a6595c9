#!/usr/bin/env bash
# Installs every Debian package that Corvane builds, tests and runs with. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ccache clang-format pkg-config procps
    firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils
    unixodbc unixodbc-dev odbcinst tdsodbc libsqliteodbc odbc-postgresql sqlite3
    postgresql
    qt6-base-dev qt6-wayland libxcb1-dev xvfb
    libpugixml-dev
    libgtest-dev libbenchmark-dev
    python3 python3-prometheus-client
)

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
