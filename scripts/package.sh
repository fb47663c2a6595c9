#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools (dpkg-buildpackage and debhelper, from
# debian/) and puts corvane_<version>_amd64.deb into OUTDIR (default build-deb/out). The build
# runs on a copy of the working tree in build-deb/ (tracked and untracked files, not ignored
# ones), kept between calls so that the next build only compiles what changed.
#   scripts/package.sh [OUTDIR]
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../build-deb/out}")
cd "$(dirname "$0")/.."
top=$(pwd)
work="$top/build-deb"
tree="$work/corvane"

mkdir -p "$tree" "$out"
# The copy: everything but the previous build's objects is replaced.
find "$tree" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - | tar -xf - -C "$tree"

# No debug-symbol package: nobody installs it from here.
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} noautodbgsym"
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
rm -f "$work"/corvane_* "$work"/corvane-dbgsym_*
(cd "$tree" && dpkg-buildpackage -b -us -uc --no-pre-clean -j"$(nproc)" >"$work/build.log" 2>&1) || {
    tail -n 40 "$work/build.log" >&2
    echo "package.sh: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
    exit 1
}
deb=$(ls "$work"/corvane_*_amd64.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
