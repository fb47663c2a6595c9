#!/usr/bin/env bash
# The cutting-machine jobs on the demonstration site of scripts/demo.sh, which runs this script
# after its own job (it needs that run's user database, archive and build). Two cutting machines
# each have their own source (a SQLite ProductionData table in demo-run/taglio-<n>/, beside the
# program's copy and parameter file that point at it, as on each machine's PC); every run of the
# demo adds one working day of records to both. Then the program imports each machine's new
# records with -ImportZurno1AutoID and totals the new production rows with -ZurnoCentriCosto.
#
#   scripts/demo-zurno.sh [demo folder]    (default demo-run/)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
demo=${1:-$top/demo-run}
archive="$demo/archivio.fdb"

isql() {
    isql-fb -q -user SYSDBA -password masterkey "$archive"
}
# The single number a query answers.
scalar() {
    printf '%s;\n' "$1" | isql 2>/dev/null | awk 'NF==1 && $1 ~ /^-?[0-9]+$/ {print $1}'
}
run() {
    local folder=$1
    shift
    echo "-- corvane $* (from $folder)"
    local status=0
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./corvane "$@") || status=$?
    echo "-- exit status: $status"
    return "$status"
}

echo "== cutting machines =="
# The tables, generators and indexes of the two jobs, as the program defines them.
build/corvane-settings --site "$demo" create-tables ImportZurno1 ZurnoCentriCosto >/dev/null

for machine in 1 2; do
    folder="$demo/taglio-$machine"
    mkdir -p "$folder"
    cp build/corvane "$folder/corvane"
    # The site's settings, with this machine's own source.
    awk '/^\[/ {keep = ($0 == "[CONFIG]")} keep' "$demo/ParametriCorvane.ini" |
        sed "s|^DBSORGENTE_DB=.*|DBSORGENTE_DB=$folder/produzione.db|" >"$folder/ParametriCorvane.ini"
    last=$(sqlite3 "$folder/produzione.db" \
        "CREATE TABLE IF NOT EXISTS ProductionData (Id INTEGER PRIMARY KEY, DataXML NTEXT);
         SELECT COALESCE(MAX(Id), 0) FROM ProductionData;")
    build/corvane-demo-zurno-documents "$machine" $((last + 1)) | sqlite3 "$folder/produzione.db"
    echo "machine $machine: $(sqlite3 "$folder/produzione.db" "SELECT COUNT(*) FROM ProductionData WHERE Id > $last") new records in its source"
done

first=$(($(scalar "SELECT COALESCE(MAX(ID), 0) FROM OEE_LB_PRODUZIONI") + 1))
totals_before=$(scalar "SELECT COALESCE(MAX(ID), 0) FROM OEE_CENTRI_COSTO")

status=0
run "$demo/taglio-1" -ImportZurno1AutoID 1 || status=$?
run "$demo/taglio-2" -ImportZurno1AutoID 2 || status=$?
run "$demo/taglio-1" -ZurnoCentriCosto "$first" || status=$?

echo "== cutting machines: what landed =="
echo "production rows of this run (one per lay), from ID $first:"
isql <<SQL
SELECT ID_MACCHINA AS M, LAY_ID, ARTICOLO, TOTALE_TAGLIE AS TAGLIE, TOTALE_PAIA AS PAIA,
       TOTALE_PEZZI AS PEZZI, TOTALE_TEMPO AS SECONDI, RIF_DATA_ORA_INIZIO AS INIZIO,
       RIF_DATA_ORA_FINE AS FINE
FROM OEE_LB_PRODUZIONI WHERE ID >= $first ORDER BY ID;
SQL
echo "size rows of the first lay of this run:"
isql <<SQL
SELECT r.ID_MACCHINA AS M, r.LAY_ID, r.TAGLIA, r.TOTALE_PAIA AS PAIA, r.TOTALE_PEZZI AS PEZZI
FROM OEE_LB_PRODUZIONI_RIGHE r JOIN OEE_LB_PRODUZIONI p ON p.ID = $first
WHERE r.ID_MACCHINA = p.ID_MACCHINA AND r.LAY_ID = p.LAY_ID ORDER BY r.TAGLIA;
SQL
echo "cost-centre totals of this run (one per day, machine and article):"
isql <<SQL
SELECT ID_MACCHINA AS M, ARTICOLO, DATA_ORA_INIZIO AS INIZIO, DATA_ORA_FINE AS FINE,
       TOTALE_TEMPI_CENTRO_DI_COSTO AS SECONDI
FROM OEE_CENTRI_COSTO WHERE ID > $totals_before ORDER BY DATA_ORA_INIZIO, ID_MACCHINA;
SQL
echo "archive now: $(scalar "SELECT COUNT(*) FROM OEE_PRODUCTION_DATA") records copied," \
    "$(scalar "SELECT COUNT(*) FROM OEE_LB_PRODUZIONI") production rows," \
    "$(scalar "SELECT COUNT(*) FROM OEE_LB_PRODUZIONI_RIGHE") size rows," \
    "$(scalar "SELECT COUNT(*) FROM OEE_CENTRI_COSTO") cost-centre totals"
exit "$status"
