// What --check says of a transfer section is what a run of it meets on the archive's side: for
// each variant of a site, the check's verdict and the run's outcome agree, and the copy
// (Aggiorna=0) and the update (Aggiorna=1) name the same failure alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/TransferSite.h"
#include "support/ArchiveSql.h"

namespace corvane::test {
namespace {

using Rows = std::vector<std::string>;

struct Variant {
    std::string name;
    std::string query;
    std::string table;    // TabellaDestinazione
    std::string archive;  // the destination's DDL, empty for none
    bool checkPasses;
    std::string runFailure;  // the memo's "Errore import: " line, empty when the run succeeds
    std::string landed;      // the query that counts what landed, and its answer
    Rows rows;
};

const std::string source =
    "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL, \"città\" VARCHAR(20), \"Position\" INTEGER, "
    "NOME VARCHAR(20), GIORNO DATE);"
    "INSERT INTO CLIENTI VALUES (1, 'Roma', 7, 'Rossi', '2026-08-06'), "
    "(2, 'Milano', 8, 'Bianchi S.p.A. di Milano', '2066-08-06');";

TEST(CheckAgreesWithRun, ForEverySiteVariantAndBothWaysOfWriting) {
    const std::vector<Variant> variants = {
        {"non-ASCII column", "SELECT CODICE, \"città\" FROM CLIENTI", "CLIENTI",
         "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, \"CITTà\" VARCHAR(20))", true,
         "", "SELECT \"CITTà\" FROM CLIENTI ORDER BY CODICE", Rows{"Roma", "Milano"}},
        {"reserved word column", "SELECT CODICE, \"Position\" FROM CLIENTI", "CLIENTI",
         "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, \"POSITION\" INTEGER)", true,
         "", "SELECT \"POSITION\" FROM CLIENTI ORDER BY CODICE", Rows{"7", "8"}},
        {"lower-case destination", "SELECT CODICE, NOME FROM CLIENTI", "clienti",
         "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))", true, "",
         "SELECT COUNT(*) FROM CLIENTI", Rows{"2"}},
        {"missing column", "SELECT CODICE, NOME FROM CLIENTI", "CLIENTI",
         "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY)", false,
         "Errore import: Section Clienti: CLIENTI has no column NOME.",
         "SELECT COUNT(*) FROM CLIENTI", Rows{"0"}},
        {"missing table", "SELECT CODICE, NOME FROM CLIENTI", "NOPE",
         "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY)", false,
         "Errore import: Section Clienti: the archive has no table NOPE.",
         "SELECT COUNT(*) FROM CLIENTI", Rows{"0"}},
        // The check warns of what only the values decide; the failing row is named by its key,
        // a date as a date.
        {"column too narrow", "SELECT GIORNO, NOME FROM CLIENTI ORDER BY GIORNO", "CLIENTI",
         "CREATE TABLE CLIENTI (GIORNO DATE NOT NULL PRIMARY KEY, NOME VARCHAR(10))", true,
         "Errore import: CLIENTI row GIORNO 2066-08-06: NOME holds 10 characters, the value has "
         "24.",
         "SELECT COUNT(*) FROM CLIENTI", Rows{"0"}},
    };
    for (const auto& v : variants) {
        for (const std::string aggiorna : {"0", "1"}) {
            SCOPED_TRACE(v.name + ", Aggiorna=" + aggiorna);
            const auto folder = transferSite("app-check-agrees",
                                             "[Clienti]\r\nQuery=" + v.query +
                                                 "\r\nTabellaDestinazione=" + v.table +
                                                 "\r\nAggiorna=" + aggiorna + "\r\n",
                                             {v.archive}, source);

            const auto check = runChild(folder->executable(), {"--check"});
            ASSERT_TRUE(check.exited) << check.err;
            EXPECT_EQ(check.status, v.checkPasses ? 0 : 1) << check.out;

            const auto run = runChild(folder->executable(), {});
            ASSERT_TRUE(run.exited) << run.err;
            EXPECT_EQ(run.status, v.runFailure.empty() ? 0 : 1) << run.out << run.err;
            if (!v.runFailure.empty()) {
                EXPECT_NE(run.out.find(v.runFailure), std::string::npos) << run.out;
            }
            EXPECT_EQ(ArchiveFile(folder->archive()).rows(v.landed), v.rows);
        }
    }
}

// A key that no transfer section knows is warned by the check, naming the key it is nearest to.
TEST(CheckAgreesWithRun, AMistypedKeyIsWarned) {
    const auto folder = transferSite(
        "app-check-mistyped",
        "[Clienti]\r\nQuery=SELECT CODICE, NOME FROM CLIENTI\r\nTabellaDestinazione=CLIENTI\r\n"
        "Agiorna=1\r\nIncrementle=CODICE\r\n",
        {"CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"}, source);
    const auto check = runChild(folder->executable(), {"--check"});
    ASSERT_TRUE(check.exited) << check.err;
    EXPECT_NE(check.out.find("warn  [Clienti] key: Agiorna is not a key of a transfer section "
                             "(did you mean Aggiorna?); a run passes it over"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("warn  [Clienti] key: Incrementle is not a key of a transfer "
                             "section (did you mean Incrementale?)"),
              std::string::npos)
        << check.out;
}

}  // namespace
}  // namespace corvane::test
