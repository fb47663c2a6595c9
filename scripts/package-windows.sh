#!/usr/bin/env bash
# Makes corvane-<version>-win64.zip: corvane.exe and corvane-settings.exe cross-built with
# mingw-w64 (no DLL of their own but the Firebird client), the README, an example parameter
# file and where fbclient.dll comes from. The zip lands in the repository's top folder.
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
mkdir "$stage/$name"
cp "$build/corvane.exe" "$build/corvane-settings.exe" "$stage/$name/"
x86_64-w64-mingw32-strip "$stage/$name/"*.exe
# Windows' editors want CR LF.
sed 's/$/\r/' README.md >"$stage/$name/README.txt"
sed 's/$/\r/' packaging/windows/FBCLIENT.txt >"$stage/$name/FBCLIENT.txt"
cp packaging/windows/ParametriCorvane.ini "$stage/$name/ParametriCorvane.example.ini"
rm -f "$name.zip"
(cd "$stage" && zip -q -r -X "$OLDPWD/$name.zip" "$name")
echo "$name.zip"
unzip -l "$name.zip"
