#!/usr/bin/env bash
# The demonstration's site, as scripts/demo.sh runs it and scripts/test-package.sh installs it:
# the parameter file with two transfer sections in the site folder; the SQLite source (reached
# through its ODBC driver; every call adds a few new customers, as a working day would), the user
# database with its first row and the archive with the two tables (embedded engine) in the
# state folder. The archive is not yet the configured user's "Archivio": the callers set it with
# corvane-settings, as an administrator does. Needs the build's corvane-demo-setup.
#   scripts/demo-site.sh <site folder> <state folder>
set -euo pipefail
site=$(cd "$1" && pwd)
state=$(cd "$2" && pwd)
cd "$(dirname "$0")/.."
source_db="$state/sorgente.db"
archive="$state/archivio.fdb"

cat >"$site/ParametriCorvane.ini" <<INI
[CONFIG]
Utente=1
Ditta=query_esterno
PercorsoDatabase=$state/utenti.fdb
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

# The source: created on the first call; every call adds a few new customers.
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

build/corvane-demo-setup "$site" "$archive"
