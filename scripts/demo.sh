#!/usr/bin/env bash
# The main job on an embedded default: installs what is missing, builds, and runs the configured
# transfers of a demonstration folder (demo-run/) headless. The source is a SQLite file reached
# through its ODBC driver; the user database and the archive are Firebird files opened by the
# embedded engine. Run it again: the rows already in the archive are skipped, new ones are added.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

# Only what the programs need to build and run, and only the programs the demo runs (the test
# command installs and builds the rest).
scripts/deps.sh --demo
scripts/build.sh -DCORVANE_TESTS=OFF >/dev/null

demo="$top/demo-run"
mkdir -p "$demo"
cp build/corvane "$demo/corvane"
source_db="$demo/sorgente.db"
archive="$demo/archivio.fdb"

scripts/demo-site.sh "$demo" "$demo"
# The administrator's step: point the configured user at the archive.
cp build/corvane-settings "$demo/corvane-settings"
"$demo/corvane-settings" set-setting Archivio "$archive"

count_rows() {
    printf 'SELECT COUNT(*) FROM %s;\n' "$1" |
        isql-fb -q -user SYSDBA -password masterkey "$archive" 2>/dev/null | awk 'NF==1 && $1 ~ /^[0-9]+$/ {print $1}'
}
before_clienti=$(count_rows CLIENTI)
before_articoli=$(count_rows ARTICOLI)

echo "== corvane (headless) =="
status=0
(cd "$demo" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./corvane) || status=$?
echo "== exit status: $status =="

echo "== what landed =="
report() {
    local table=$1 before=$2 after source
    after=$(count_rows "$table")
    source=$(sqlite3 "$source_db" "SELECT COUNT(*) FROM $table")
    echo "$table: $source source rows, $((source - (after - before))) already in the archive (skipped), $((after - before)) added; archive now $after"
}
report CLIENTI "$before_clienti"
report ARTICOLI "$before_articoli"
printf 'SELECT FIRST 3 CODICE, RAGIONESOCIALE, CITTA, FIDO, DATAINSERIMENTO FROM CLIENTI ORDER BY CODICE DESC;\n' |
    isql-fb -q -user SYSDBA -password masterkey "$archive"
scripts/demo-zurno.sh "$demo" || status=$?
scripts/demo-quilvan.sh "$demo" || status=$?
exit "$status"
