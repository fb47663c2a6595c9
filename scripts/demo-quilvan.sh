#!/usr/bin/env bash
# The carton import on the demonstration folder that scripts/demo.sh prepared (built program,
# parameter file, SQLite source, archive). Every call is a working day: the warehouse view gets
# the day's cartons, one of them of an article whose GTIN is not registered yet. The first run
# stores the barcode texts and names that article (" non trovato"); once its GTIN is registered,
# the second run fills its carton's text in.
#   scripts/demo-quilvan.sh [demo folder, default demo-run]
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
demo=$(cd "${1:-$top/demo-run}" && pwd)
source_db="$demo/sorgente.db"
archive="$demo/archivio.fdb"

# The archive's tables of the import, as the program defines them, and the GTINs of the
# articles already registered.
build/corvane-settings --site "$demo" create-tables ImportQuilvan1 >/dev/null
build/corvane-demo-cartons "$demo" "$archive"

# The warehouse's carton lines and the view the import reads; the day's order number tells the
# days apart.
sqlite3 "$source_db" <<'SQL'
CREATE TABLE IF NOT EXISTS CASSE_CARTONI_RIGHE (scr_codsoc VARCHAR(4), scd_numordine INTEGER,
    scd_numcart VARCHAR(20), scd_codart VARCHAR(20), scd_lotto VARCHAR(20),
    scd_dtscadenza TIMESTAMP, scd_qta DOUBLE);
CREATE VIEW IF NOT EXISTS VW_CASSE_CARTONI AS
    SELECT scr_codsoc, scd_numordine, scd_numcart, scd_codart, scd_lotto, scd_dtscadenza, scd_qta
    FROM CASSE_CARTONI_RIGHE;
SQL
day=$(sqlite3 "$source_db" "SELECT COALESCE(MAX(scd_numordine), 7000) - 7000 + 1 FROM CASSE_CARTONI_RIGHE")
tag=$(printf '%03d' "$day")
novelty="NV-$tag"
sqlite3 "$source_db" <<SQL
INSERT INTO CASSE_CARTONI_RIGHE VALUES
    ('QV01', 7000 + $day, 'CT$tag-01', 'TS-0101', 'L$tag-A', date('2027-03-01', '+$day days') || ' 00:00:00', 24),
    ('QV01', 7000 + $day, 'CT$tag-02', 'TS-0102', 'L$tag-B', date('2027-03-01', '+$day days') || ' 00:00:00', 10),
    ('QV01', 7000 + $day, 'CT$tag-02', 'TS-0102', 'L$tag-B', date('2027-04-15', '+$day days') || ' 16:45:00', 14),
    ('QV01', 7000 + $day, 'CT$tag-03', 'TS-0210', 'L$tag-C', date('2027-05-31', '+$day days') || ' 00:00:00', 12.9),
    ('QV01', 7000 + $day, 'CT$tag-04', 'FD-0007', 'L$tag-D', date('2027-06-30', '+$day days') || ' 00:00:00', 6),
    ('QV01', 7000 + $day, 'CT$tag-04', 'FD-0007', 'L$tag-E', date('2027-06-30', '+$day days') || ' 00:00:00', 6),
    ('QV01', 7000 + $day, 'CT$tag-05', '$novelty', 'L$tag-F', date('2027-09-30', '+$day days') || ' 00:00:00', 48);
SQL
echo "== day $tag: 5 cartons in VW_CASSE_CARTONI (CT$tag-04 holds two lots; $novelty has no GTIN yet) =="

run() {
    local status=0
    (cd "$demo" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./corvane -ImportQuilvan1) ||
        status=$?
    echo "== exit status: $status =="
}
show() {
    printf "SELECT ID, DESCRIZIONE1, DESCRIZIONE3, DESCRIZIONE2 FROM WAYDATI2 WHERE DESCRIZIONE1 STARTING WITH 'CT%s' ORDER BY ID;\n" "$tag" |
        isql-fb -q -user SYSDBA -password masterkey "$archive"
}

echo "== corvane -ImportQuilvan1 (headless) =="
run
echo "== WAYDATI2: the day's barcode texts =="
show

# The new article's GTIN (a GTIN-13 with its check digit) is registered; the next run fills in.
gtin=$(awk -v base="800123499$(printf '%03d' "$((day % 1000))")" 'BEGIN {
    n = length(base); sum = 0
    for (i = n; i >= 1; i--) sum += substr(base, i, 1) * ((n - i) % 2 == 0 ? 3 : 1)
    print base (10 - sum % 10) % 10 }')
build/corvane-demo-cartons "$demo" "$archive" "$novelty" "$gtin"
echo "== $novelty registered in WAYDATI1 with GTIN $gtin; corvane -ImportQuilvan1 again =="
run
echo "== WAYDATI2: the day's barcode texts =="
show
