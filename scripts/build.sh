#!/usr/bin/env bash
# Configures and builds Corvane (tests included) in build/. Compiles through ccache when it is
# installed, so a fresh clone on a machine that built before takes seconds, not minutes.
# Arguments go to CMake: -DCORVANE_TESTS=OFF builds the programs and the demo's tools only.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=ON "${launcher[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
