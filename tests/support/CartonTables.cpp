/*
 * Supplies the SQL texts that build and fill the carton tables, without running them. The
 * archive's statements come as a list, to be executed one by one, while the SQLite texts are
 * scripts of several statements. cartonLines inserts into the table that sqliteCartonView creates,
 * so that script must run first.
 */
#include "support/CartonTables.h"

namespace corvane::test {

const std::vector<std::string>& cartonArchiveTables() {
    // Adjacent literals join, so the list holds three statements; the width constant 48 becomes
    // VARCHAR(48).
    static const std::vector<std::string> statements{
        "CREATE TABLE WAYDATI1 (ID INTEGER NOT NULL PRIMARY KEY, DESCRIZIONE1 VARCHAR(20), "
        "DESCRIZIONE2 VARCHAR(20))",
        "CREATE TABLE WAYDATI2 (ID INTEGER NOT NULL PRIMARY KEY, DESCRIZIONE1 VARCHAR(20), "
        "DESCRIZIONE2 VARCHAR(" +
            std::to_string(cartonTextWidth) + "), DESCRIZIONE3 VARCHAR(20))",
        "CREATE SEQUENCE IDWAYDATI2COUNTER",
    };
    return statements;
}

const std::string& sqliteCartonView() {
    static const std::string script =
        "CREATE TABLE CASSE_CARTONI_RIGHE (scr_codsoc VARCHAR(4), scd_numordine INTEGER, "
        "scd_numcart VARCHAR(20), scd_codart VARCHAR(20), scd_lotto VARCHAR(60), "
        "scd_dtscadenza TIMESTAMP, scd_qta DOUBLE);"
        "CREATE VIEW VW_CASSE_CARTONI AS SELECT scr_codsoc, scd_numordine, scd_numcart, "
        "scd_codart, scd_lotto, scd_dtscadenza, scd_qta FROM CASSE_CARTONI_RIGHE;";
    return script;
}

// `values` is one or more tuples of five fields. The insert leaves company and order NULL, and the
// update fills only such rows, so lines completed earlier keep theirs.
std::string cartonLines(const std::string& values) {
    return "INSERT INTO CASSE_CARTONI_RIGHE (scd_numcart, scd_codart, scd_lotto, scd_dtscadenza, "
           "scd_qta) VALUES " +
           values +
           ";"
           "UPDATE CASSE_CARTONI_RIGHE SET scr_codsoc = 'QV01', scd_numordine = 7100 "
           "WHERE scr_codsoc IS NULL;";
}

}  // namespace corvane::test
