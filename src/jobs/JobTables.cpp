#include "jobs/JobTables.h"

#include <algorithm>
#include <array>

#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

namespace {

using Kind = ArchiveObject::Kind;

// The cutting machine's records as copied from its source: one row per machine and record id, so
// that a record copied twice is refused by the key and skipped by the copy.
constexpr ArchiveObject productionData{
    Kind::TABLE, "OEE_PRODUCTION_DATA",
    "CREATE TABLE OEE_PRODUCTION_DATA (ID_MACCHINA INTEGER NOT NULL, ID INTEGER NOT NULL, "
    "DATAXML BLOB SUB_TYPE TEXT, CONSTRAINT PK_OEE_PRODUCTION_DATA PRIMARY KEY (ID_MACCHINA, ID))"};
// The guard, the last id of a machine and the read-back: machine, then id.
constexpr ArchiveObject productionDataById{
    Kind::INDEX, "IX_OEE_PRODUCTION_DATA_ID",
    "CREATE INDEX IX_OEE_PRODUCTION_DATA_ID ON OEE_PRODUCTION_DATA (ID_MACCHINA, ID)",
    "OEE_PRODUCTION_DATA", "ID_MACCHINA, ID"};

// IDOEE is a record id in decimal, LAY_ID a lay's start in seconds (both 32-bit numbers);
// ARTICOLO is cut to 30 characters by the job.
constexpr ArchiveObject produzioni{
    Kind::TABLE, "OEE_LB_PRODUZIONI",
    "CREATE TABLE OEE_LB_PRODUZIONI (ID INTEGER NOT NULL, ID_MACCHINA INTEGER NOT NULL, "
    "IDOEE VARCHAR(20), LAY_ID VARCHAR(20), ARTICOLO VARCHAR(30), TOTALE_TAGLIE INTEGER, "
    "TOTALE_PAIA INTEGER, TOTALE_PEZZI INTEGER, TOTALE_TEMPO INTEGER, "
    "RIF_DATA_ORA_INIZIO TIMESTAMP, RIF_DATA_ORA_FINE TIMESTAMP, "
    "CONSTRAINT PK_OEE_LB_PRODUZIONI PRIMARY KEY (ID))"};
constexpr ArchiveObject produzioniCounter{Kind::GENERATOR, "IDOEE_LB_PRODUZIONICOUNTER",
                                          "CREATE SEQUENCE IDOEE_LB_PRODUZIONICOUNTER"};
// The cost-centre grouping takes the rows from an id on.
constexpr ArchiveObject produzioniById{
    Kind::INDEX, "IX_OEE_LB_PRODUZIONI_ID",
    "CREATE INDEX IX_OEE_LB_PRODUZIONI_ID ON OEE_LB_PRODUZIONI (ID)", "OEE_LB_PRODUZIONI", "ID"};
// A cutting time finds its production rows by machine and lay.
constexpr ArchiveObject produzioniByLay{
    Kind::INDEX, "IX_OEE_LB_PRODUZIONI_LAY",
    "CREATE INDEX IX_OEE_LB_PRODUZIONI_LAY ON OEE_LB_PRODUZIONI (ID_MACCHINA, LAY_ID)",
    "OEE_LB_PRODUZIONI", "ID_MACCHINA, LAY_ID"};
// The cost-centre guard looks, for every existing total, for production rows of its machine and
// article that started on its day: without these it reads the whole table once per total.
constexpr ArchiveObject produzioniByArticle{
    Kind::INDEX, "IX_OEE_LB_PRODUZIONI_ARTICOLO",
    "CREATE INDEX IX_OEE_LB_PRODUZIONI_ARTICOLO ON OEE_LB_PRODUZIONI (ID_MACCHINA, ARTICOLO)",
    "OEE_LB_PRODUZIONI", "ID_MACCHINA, ARTICOLO"};
constexpr ArchiveObject produzioniByDay{
    Kind::INDEX, "IX_OEE_LB_PRODUZIONI_GIORNO",
    "CREATE INDEX IX_OEE_LB_PRODUZIONI_GIORNO ON OEE_LB_PRODUZIONI "
    "COMPUTED BY (CAST(RIF_DATA_ORA_INIZIO AS DATE))",
    "OEE_LB_PRODUZIONI"};

constexpr ArchiveObject righe{
    Kind::TABLE, "OEE_LB_PRODUZIONI_RIGHE",
    "CREATE TABLE OEE_LB_PRODUZIONI_RIGHE (ID INTEGER NOT NULL, ID_MACCHINA INTEGER NOT NULL, "
    "LAY_ID VARCHAR(20), ARTICOLO VARCHAR(30), TAGLIA VARCHAR(20), TOTALE_PAIA INTEGER, "
    "TOTALE_PEZZI INTEGER, CONSTRAINT PK_OEE_LB_PRODUZIONI_RIGHE PRIMARY KEY (ID))"};
constexpr ArchiveObject righeCounter{Kind::GENERATOR, "IDOEE_LB_PROD_RIGHECOUNTER",
                                     "CREATE SEQUENCE IDOEE_LB_PROD_RIGHECOUNTER"};

constexpr ArchiveObject centriCosto{
    Kind::TABLE, "OEE_CENTRI_COSTO",
    "CREATE TABLE OEE_CENTRI_COSTO (ID INTEGER NOT NULL, ID_MACCHINA INTEGER NOT NULL, "
    "DATA_ORA_INIZIO TIMESTAMP, DATA_ORA_FINE TIMESTAMP, ARTICOLO VARCHAR(30), "
    "TOTALE_TEMPI_CENTRO_DI_COSTO INTEGER, CONSTRAINT PK_OEE_CENTRI_COSTO PRIMARY KEY (ID))"};
constexpr ArchiveObject centriCostoCounter{Kind::GENERATOR, "IDOEE_CENTRI_COSTOCOUNTER",
                                           "CREATE SEQUENCE IDOEE_CENTRI_COSTOCOUNTER"};

// The articles' GTINs (a GTIN has at most 14 digits), read by article.
constexpr ArchiveObject waydati1{
    Kind::TABLE, "WAYDATI1",
    "CREATE TABLE WAYDATI1 (ID INTEGER NOT NULL, DESCRIZIONE1 VARCHAR(30) NOT NULL, "
    "DESCRIZIONE2 VARCHAR(20), CONSTRAINT PK_WAYDATI1 PRIMARY KEY (ID), "
    "CONSTRAINT UQ_WAYDATI1_ARTICOLO UNIQUE (DESCRIZIONE1))"};
constexpr ArchiveObject waydati1ByArticle{
    Kind::INDEX, "IX_WAYDATI1_ARTICOLO",
    "CREATE INDEX IX_WAYDATI1_ARTICOLO ON WAYDATI1 (DESCRIZIONE1)", "WAYDATI1", "DESCRIZIONE1"};
// The cartons' barcode texts: "01", a GTIN, "17" and a date, "30" and a quantity of up to 11
// characters, "10" and the lot.
constexpr ArchiveObject waydati2{
    Kind::TABLE, "WAYDATI2",
    "CREATE TABLE WAYDATI2 (ID INTEGER NOT NULL, DESCRIZIONE1 VARCHAR(30), "
    "DESCRIZIONE2 VARCHAR(80), DESCRIZIONE3 VARCHAR(30), CONSTRAINT PK_WAYDATI2 PRIMARY KEY (ID))"};
constexpr ArchiveObject waydati2Counter{Kind::GENERATOR, "IDWAYDATI2COUNTER",
                                        "CREATE SEQUENCE IDWAYDATI2COUNTER"};
// Every carton is counted, and updated, by carton number and article.
constexpr ArchiveObject waydati2ByCarton{
    Kind::INDEX, "IX_WAYDATI2_CARTONE",
    "CREATE INDEX IX_WAYDATI2_CARTONE ON WAYDATI2 (DESCRIZIONE1, DESCRIZIONE3)", "WAYDATI2",
    "DESCRIZIONE1, DESCRIZIONE3"};

// The settings service's named values, one row per name and user (UTENTE NULL: all users).
constexpr ArchiveObject tabx{
    Kind::TABLE, "TABX",
    "CREATE TABLE TABX (CODICE INTEGER NOT NULL, NOME VARCHAR(60), TESTO VARCHAR(4000), "
    "UTENTE INTEGER, CONSTRAINT PK_TABX PRIMARY KEY (CODICE))"};
constexpr ArchiveObject tabxCounter{Kind::GENERATOR, "CODICETABXCOUNTER",
                                    "CREATE SEQUENCE CODICETABXCOUNTER"};
constexpr ArchiveObject tabxByName{Kind::INDEX, "IX_TABX_NOME",
                                   "CREATE INDEX IX_TABX_NOME ON TABX (NOME, UTENTE)", "TABX",
                                   "NOME, UTENTE"};

constexpr std::array importZurno1{productionData,    productionDataById, produzioni,
                                  produzioniCounter, produzioniByLay,    righe,
                                  righeCounter};
constexpr std::array zurnoCentriCosto{produzioni,      produzioniById, produzioniByArticle,
                                      produzioniByDay, centriCosto,    centriCostoCounter};
constexpr std::array importQuilvan1{waydati1, waydati1ByArticle, waydati2, waydati2Counter,
                                    waydati2ByCarton};
constexpr std::array tabxObjects{tabx, tabxCounter, tabxByName};

constexpr std::array<JobTables, 4> jobs{{
    {"ImportZurno1", importZurno1},
    {"ZurnoCentriCosto", zurnoCentriCosto},
    {"ImportQuilvan1", importQuilvan1},
    {"TABX", tabxObjects},
}};

}  // namespace

std::span<const JobTables> jobTables() {
    return jobs;
}

const JobTables* findJobTables(std::string_view name) {
    if (!name.empty() && name.front() == '-') {
        name.remove_prefix(1);
    }
    // The AutoID form of a job needs what the job needs.
    constexpr std::string_view autoId = "AutoID";
    if (name.size() > autoId.size() &&
        rtl::sameTextAscii(name.substr(name.size() - autoId.size()), autoId)) {
        name.remove_suffix(autoId.size());
    }
    const auto found = std::find_if(jobs.begin(), jobs.end(), [&](const JobTables& job) {
        return rtl::sameTextAscii(job.job, name);
    });
    return found == jobs.end() ? nullptr : &*found;
}

}  // namespace corvane::jobs
