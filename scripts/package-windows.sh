#!/usr/bin/env bash
# Makes corvane-<version>-win64.zip and corvane-<version>-win64.msi in the repository's top
# folder: corvane.exe and corvane-settings.exe cross-built with mingw-w64 (no DLL of their own
# but the Firebird client), the README for Windows and an example site (its parameter file).
# The MSI (Debian's wixl, packaging/windows/corvane.wxs) installs the same files per machine
# into Program Files\Corvane. Text files get Windows' CR LF line ends.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
version=$(sed -n 's/^project(Corvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ] && [ -f debian/changelog ]; then
    version=$(sed -n '1s/^[^(]*(\([^)-]*\).*/\1/p' debian/changelog)
fi
version=${version:-0.0.0}

build=build-windows
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target corvane corvane-settings

name="corvane-$version-win64"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/example-site"
cp "$build/corvane.exe" "$build/corvane-settings.exe" "$stage/$name/"
x86_64-w64-mingw32-strip "$stage/$name/"*.exe
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf packaging/windows/README.txt "$stage/$name/README.txt"
crlf packaging/windows/ParametriCorvane.ini "$stage/$name/example-site/ParametriCorvane.ini"

rm -f "$name.zip" "$name.msi"
(cd "$stage" && zip -q -r -X "$OLDPWD/$name.zip" "$name")
# wixl finds the sources from the working folder only.
(cd "$stage/$name" && wixl --arch x64 -D Version="$version" -D Stage=. -o "$OLDPWD/$name.msi" \
    "$OLDPWD/packaging/windows/corvane.wxs")
echo "$name.zip"
unzip -l "$name.zip"
echo "$name.msi"
