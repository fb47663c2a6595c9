#!/usr/bin/env bash
# The main job on an embedded default: installs what is missing, builds, and runs the configured
# transfers of a demonstration folder (demo-run/) headless. The source is a SQLite file reached
# through its ODBC driver; the user database and the archive are Firebird files opened by the
# embedded engine. Run it again: the rows already in the archive are skipped, new ones are added.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

scripts/deps.sh
scripts/build.sh >/dev/null

demo="$top/demo-run"
mkdir -p "$demo"
cp build/corvane "$demo/corvane"
source_db="$demo/sorgente.db"
archive="$demo/archivio.fdb"

cat >"$demo/ParametriCorvane.ini" <<INI
[CONFIG]
Utente=1
Ditta=query_esterno
PercorsoDatabase=$demo/utenti.fdb
DBSORGENTE_DRIVER=SQLite3
DBSORGENTE_SERVER=localhost
DBSORGENTE_DB=$source_db
DBSORGENTE_USER=corvane
DBSORGENTE_PWD=demo-password
DBFIREBIRD_PWD=masterkey

[Clienti]
Query=SELECT CODICE, RAGIONESOCIALE, CITTA, FIDO, DATAINSERIMENTO FROM CLIENTI ORDER BY CODICE
TabellaDestinazione=CLIENTI

[Articoli]
Query=SELECT CODICE, DESCRIZIONE, PREZZO, SCORTA, DATALISTINO FROM ARTICOLI ORDER BY CODICE
TabellaDestinazione=ARTICOLI
INI

# The source: created on the first run; every run adds a few new customers, as a working day would.
sqlite3 "$source_db" <<'SQL'
CREATE TABLE IF NOT EXISTS CLIENTI (CODICE INTEGER PRIMARY KEY, RAGIONESOCIALE VARCHAR(60),
    CITTA VARCHAR(40), FIDO DOUBLE, DATAINSERIMENTO TIMESTAMP);
CREATE TABLE IF NOT EXISTS ARTICOLI (CODICE VARCHAR(20) PRIMARY KEY, DESCRIZIONE VARCHAR(80),
    PREZZO DOUBLE, SCORTA INTEGER, DATALISTINO DATE);
INSERT OR IGNORE INTO ARTICOLI VALUES
    ('TS-0101', 'Tessuto cotone blu 150 cm', 7.80, 420, '2026-01-15'),
    ('TS-0102', 'Tessuto cotone rosso 150 cm', 7.80, 310, '2026-01-15'),
    ('TS-0210', 'Lino naturale 140 cm', 12.40, 95, '2026-02-01'),
    ('FD-0007', 'Fodera viscosa nera', 3.15, 1200, '2026-02-01'),
    ('BT-0033', 'Bottoni corno 20 mm (conf. 100)', 18.00, 60, '2026-03-10'),
    ('CR-0500', 'Cerniera metallo 18 cm', 0.95, 2500, '2026-03-10');
WITH RECURSIVE n(i) AS (SELECT COALESCE(MAX(CODICE), 0) + 1 FROM CLIENTI
                        UNION ALL SELECT i + 1 FROM n LIMIT 5)
INSERT INTO CLIENTI
SELECT i,
       (CASE i % 5 WHEN 0 THEN 'Confezioni ' WHEN 1 THEN 'Maglificio ' WHEN 2 THEN 'Sartoria '
                   WHEN 3 THEN 'Tessitura ' ELSE 'Calzificio ' END) ||
       (CASE i % 7 WHEN 0 THEN 'Rossi' WHEN 1 THEN 'Bianchi' WHEN 2 THEN 'Ferrari'
                   WHEN 3 THEN 'Colombo' WHEN 4 THEN 'Ricci' WHEN 5 THEN 'Marino' ELSE 'Greco' END) ||
       ' s.r.l.',
       (CASE i % 4 WHEN 0 THEN 'Carpi' WHEN 1 THEN 'Prato' WHEN 2 THEN 'Biella' ELSE 'Città di Castello' END),
       5000 + (i * 1250) % 45000,
       datetime('2026-12-01 08:00:00', '+' || i || ' hours')
FROM n;
SQL

build/corvane-demo-setup "$demo" "$archive"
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
