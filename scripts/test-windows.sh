#!/usr/bin/env bash
# Cross-builds corvane.exe, corvane-settings.exe and the Windows test set with Debian's
# mingw-w64 (cmake/mingw-w64-x86_64.cmake) in build-windows/, and runs the tests under Wine in
# a prefix of its own there; then makes the zip and the MSI (scripts/package-windows.sh) and
# tries them (tests/windows/packages.sh: the MSI installed, run and removed under Wine, in a
# prefix of its own). The tests that need a Firebird engine are not run: Debian has no Windows
# Firebird client. .ci/run calls it after the Linux tests.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

scripts/deps.sh
build=build-windows
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Wine's own prefix, made once; no window, no installer of Mono or Gecko, no debug chatter.
export WINEPREFIX="$PWD/$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
fi
# One Wine server for the whole test run. Left to itself, the server ends a few seconds after
# its last program; a test that starts just then meets a server on its way out ("wine client
# error:0: recvmsg: Connection reset by peer"). So the server of the set-up is waited for, and a
# persistent one serves every test until the end. Its system programs (services.exe,
# winedevice.exe, plugplay.exe) live as long as it does: they are started here, with nothing
# for output, since the first test program to start them would pass them its output pipe, and
# CTest, listing that program's tests, would wait for the pipe to close.
timeout 60 wineserver -w || true
wineserver -p
timeout 300 wineboot >/dev/null 2>&1 </dev/null || true
trap 'wineserver -k >/dev/null 2>&1 || true; timeout 60 wineserver -w || true' EXIT

status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?

# The packages, as a Windows user gets them.
packages=$(scripts/package-windows.sh | grep -E '^corvane-.*-win64\.(zip|msi)$')
version=$(sed -n 's/^corvane-\(.*\)-win64\.zip$/\1/p' <<<"$packages")
tests/windows/packages.sh "$version" "corvane-$version-win64.zip" "corvane-$version-win64.msi" \
    "$PWD/$build/wine-prefix-msi" || status=1
echo "test-windows.sh: $((SECONDS - started)) s"
exit "$status"
