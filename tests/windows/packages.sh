#!/usr/bin/env bash
# The Windows packages made by scripts/package-windows.sh, tried as a Windows user meets them:
# the zip's README (CR LF, no tooling of the build machine, the scheduled task's line, what a
# new site needs from nothing: init, create-tables, the section keys, the archive on the server)
# and the example site's parameter file (CR LF); then the MSI under Wine, in a prefix of its
# own: an older version installed, the current one installed over it, the installed corvane.exe
# run through cmd.exe, and the removal, after which nothing of either is left.
# Usage: packages.sh VERSION ZIP MSI PREFIX
set -uo pipefail
version=$1
zip=$(realpath "$2")
msi=$(realpath "$3")
export WINEPREFIX=$4
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
failures=0
cases=0
# expect STATUS NAME [DETAIL]: counts a case, failed when STATUS (the last command's) is not 0.
expect() {
    cases=$((cases + 1))
    if [ "$1" -eq 0 ]; then
        echo "ok $2"
    else
        failures=$((failures + 1))
        echo "FAILED $2${3:+: $3}"
    fi
}
# Every line of a file ends with CR LF.
crlf() { [ -s "$1" ] && [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ]; }

# The zip.
name=corvane-$version-win64
unzip -q "$zip" -d "$work/zip"
readme="$work/zip/$name/README.txt"
example="$work/zip/$name/example-site/ParametriCorvane.ini"
crlf "$readme"
expect $? zip-readme-crlf
! grep -niE 'linux|debian|ubuntu|wine|\bapt(-get)?\b|systemd|cron|mingw|bash|sudo|\.sh\b|/usr/|/etc/' "$readme"
expect $? zip-readme-mentions-no-build-machine-tooling
grep -q '^  schtasks /Create /TN .* /SC DAILY .* /RU .* /RP .* /TR ".*corvane.exe\\" --headless --site .* --summary .* --log .*"' "$readme"
expect $? zip-readme-shows-the-scheduled-task
# A new site from nothing: the two commands, the keys of a transfer section with an example each,
# and the archive on the server.
missing=""
for pattern in '^  ".*corvane-settings\.exe" --site [^ ]* init ' \
    '^  ".*corvane-settings\.exe" --site [^ ]* create-tables' '^  Query=SELECT ' \
    '^  TabellaDestinazione=' '^  ChiavePrimaria=' '^  Aggiorna=1' '^  Incrementale=' \
    'WHERE .* >= :ULTIMO' '^  Nome Server=' '^  Lettera Disco Server=' 'counts as cancelled'; do
    grep -q -- "$pattern" "$readme" || missing="$missing [$pattern]"
done
[ -z "$missing" ]
expect $? zip-readme-makes-a-new-site "lacks$missing"
crlf "$example" && grep -q $'^\\[CONFIG\\]\r$' "$example" && grep -q $'^DBSORGENTE_DRIVER=SQL Server\r$' "$example"
expect $? zip-example-parameter-file-crlf
[ "$(cd "$work/zip/$name" && find . -type f | sort | tr '\n' ' ')" = \
    "./README.txt ./corvane-settings.exe ./corvane.exe ./example-site/ParametriCorvane.ini " ]
expect $? zip-holds-the-programs-the-readme-and-the-example

# The MSI, under Wine. An older version of the same product, from the zip's files.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    timeout 300 wineboot --init >/dev/null 2>&1
fi
older="$work/corvane-0.0.1-win64.msi"
(cd "$work/zip/$name" && wixl --arch x64 -D Version=0.0.1 -D Stage=. -o "$older" \
    "$source_dir/packaging/windows/corvane.wxs")
installed="$WINEPREFIX/drive_c/Program Files/Corvane"
# The versions of Corvane that Apps lists (the registry's uninstall entries), one a line.
products() {
    timeout 60 wineserver -w
    awk '/^\[/ { entry = index($0, "\\\\CurrentVersion\\\\Uninstall\\\\") > 0; name = version = "" }
         entry && /^"DisplayName"=/ { name = $0 }
         entry && /^"DisplayVersion"=/ { version = $0 }
         entry && name == "\"DisplayName\"=\"Corvane\"" && version != "" {
             gsub(/^"DisplayVersion"="|"$/, "", version); print version; name = "" }' \
        "$WINEPREFIX/system.reg"
}
msiexec() { timeout 300 wine msiexec "$@" >/dev/null 2>&1; }

msiexec /i "$(winepath -w "$older")" /qn && [ -f "$installed/corvane.exe" ] && [ "$(products)" = 0.0.1 ]
expect $? msi-older-version-installs
msiexec /i "$(winepath -w "$msi")" /qn
expect $? msi-installs "msiexec /i ended with $?"
listed=$(products)
[ "$listed" = "$version" ]
expect $? msi-replaces-the-older-version "versions listed: $listed"
[ "$(cd "$installed" && find . -type f | sort | tr '\n' ' ')" = \
    "./README.txt ./corvane-settings.exe ./corvane.exe ./example-site/ParametriCorvane.ini " ]
expect $? msi-installs-the-programs-the-readme-and-the-example
cmp -s "$installed/README.txt" "$readme" && cmp -s "$installed/example-site/ParametriCorvane.ini" "$example"
expect $? msi-texts-are-the-zips

# The installed program, its status read through cmd.exe as a scheduler reads it.
printf '@"C:\\Program Files\\Corvane\\corvane.exe" --version >"%%~dp0out" 2>&1 <NUL\r\n@>"%%~dp0status" echo %%ERRORLEVEL%%\r\n' \
    >"$work/version.bat"
(cd "$work" && timeout 120 wine cmd.exe /c version.bat </dev/null >/dev/null 2>&1)
[ "$(tr -d '\r\n ' <"$work/status")" = 0 ] && [ "$(tr -d '\r' <"$work/out")" = "corvane $version" ]
expect $? msi-installed-corvane-runs "status $(cat "$work/status" 2>/dev/null), said $(cat "$work/out" 2>/dev/null)"

msiexec /x "$(winepath -w "$msi")" /qn
expect $? msi-uninstalls "msiexec /x ended with $?"
[ ! -e "$installed" ] && [ -z "$(products)" ]
expect $? msi-leaves-nothing "$(ls -R "$installed" 2>/dev/null)"

echo "packages: $((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
