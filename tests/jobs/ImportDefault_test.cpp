/*
 * Runs the default import job from a parameter file and compares its result, its memo and the rows
 * that reach the archive. A test fills an SQLite source, writes sections to the parameter file,
 * calls the job on the form and reads the archive tables back. Sections run in file order, and
 * rows copied by one stay in place when a later one fails. A section that cannot run makes the job
 * return false, while an error during the copy leaves it as an exception.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "jobs/JobsFixture.h"
#include "support/ErrorOf.h"

namespace corvane::test {
namespace {

class ImportDefault : public JobsFixture {
protected:
    void SetUp() override {
        JobsFixture::SetUp();
        sqlite(
            "CREATE TABLE clienti (ID INTEGER, NOME VARCHAR(20));"
            "INSERT INTO clienti VALUES (1, 'Anna'), (2, 'Bruno');"
            "CREATE TABLE articoli (CODICE VARCHAR(10), DESCR VARCHAR(20));"
            "INSERT INTO articoli VALUES ('A1', 'Vite'), ('B2', 'Dado');");
        // The keys on both archive tables matter: they are what lets a repeated import tell old
        // rows from new ones.
        archive("CREATE TABLE CLIENTI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        archive(
            "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCR VARCHAR(20))");
    }
    std::vector<std::string> clienti() { return archiveRows("SELECT * FROM CLIENTI ORDER BY ID"); }
    std::vector<std::string> articoli() {
        return archiveRows("SELECT * FROM ARTICOLI ORDER BY CODICE");
    }
};

const std::string config = "[CONFIG]\nDBSORGENTE_SERVER=sorgente\n";
const std::string clientiQuery = "SELECT ID, NOME FROM clienti ORDER BY ID";
const std::string articoliQuery = "SELECT CODICE, DESCR FROM articoli";
// Built from the constant above it. Globals in one source file are initialised in order of
// definition, so the queries must stay ahead of the sections that use them.
const std::string sezioneClienti =
    "[Clienti]\nQuery=" + clientiQuery + "\nTabellaDestinazione=CLIENTI\n";
// Written differently from the section above, with lower-case keys, spaces around the equals sign
// and a quoted value. The memo is expected to show the query without its quotes.
const std::string sezioneArticoli =
    "[Articoli]\nquery = \"" + articoliQuery + "\"\ntabelladestinazione=ARTICOLI\n";
const std::vector<std::string> tuttiClienti{"1|Anna", "2|Bruno"};
// 2,100 characters whose first 2,047 still run on SQLite (a comment may end with the text) and
// would take both articles instead of one.
const std::string queryLunga = [] {
    const std::string fine = "*/ WHERE CODICE = 'A1'";
    const std::string inizio = "SELECT CODICE, DESCR FROM articoli /*";
    // The start takes 37 characters and the end 22, so 2041 x's fill the comment. A cut at 2047
    // falls inside it and loses the WHERE.
    return inizio + std::string(2100 - inizio.size() - fine.size(), 'x') + fine;
}();
const std::vector<std::string> tuttiArticoli{"A1|Vite", "B2|Dado"};

TEST_F(ImportDefault, RunsTheTransferSectionsInOrderAndStopsWhereOneCannotRun) {
    struct Case {
        const char* name;
        std::string parameters;
        bool result;
        std::string memo;
        bool memoEndsWithMessage;  // `memo` is followed by the source's error message
        std::vector<std::string> clienti, articoli;
    };
    // The query is opened before the import is announced, so the failing section [Rotta] leaves an
    // error line and no "Importo" line. A missing or empty Query is reported as an unrecognised
    // transfer type, and the valid section after it does not run.
    const std::vector<Case> cases{
        {"no file", "", true, "", false, {}, {}},
        {"CONFIG alone", config, true, "", false, {}, {}},
        {"two transfers", config + sezioneClienti + sezioneArticoli, true,
         "Importo CLIENTI: " + clientiQuery + "\nImporto ARTICOLI: " + articoliQuery, false,
         tuttiClienti, tuttiArticoli},
        {"second of three fails on its query",
         config + sezioneClienti + "[Rotta]\nQuery=SELECT * FROM nessuna\n" + sezioneArticoli,
         false,
         "Importo CLIENTI: " + clientiQuery + "\nErrore query: ",
         true,
         tuttiClienti,
         {}},
        {"query longer than a value may be",
         config + sezioneClienti + "[Lunga]\nQuery=" + queryLunga +
             "\nTabellaDestinazione=ARTICOLI\n" + sezioneArticoli,
         false,
         "Importo CLIENTI: " + clientiQuery +
             "\nErrore query: the Query of section [Lunga] is longer than the 2047 characters a "
             "parameter file value may hold; it was not run",
         false,
         tuttiClienti,
         {}},
        {"first section is not CONFIG",
         sezioneArticoli + config,
         false,
         "TipoRiversamento non riconosciuto",
         false,
         {},
         {}},
        {"empty query",
         config + "[Vuota]\nQuery=\nTabellaDestinazione=CLIENTI\n" + sezioneArticoli,
         false,
         "TipoRiversamento non riconosciuto",
         false,
         {},
         {}},
        {"no query key",
         config + "[Senza]\nTabellaDestinazione=CLIENTI\n" + sezioneArticoli,
         false,
         "TipoRiversamento non riconosciuto",
         false,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one archive, so rows left by the case before would spoil the comparison.
        archive("DELETE FROM CLIENTI");
        archive("DELETE FROM ARTICOLI");
        if (c.parameters.empty()) {
            // The file of an earlier case or of the fixture must not be read here; removing one
            // that does not exist is no error.
            std::filesystem::remove(temp.file("ParametriCorvane.ini"));
        } else {
            writeParameters(c.parameters);
        }
        // The form's memo keeps growing from case to case, so the comparison starts at the lines
        // this run adds.
        const auto memoBefore = form->memoLines().size();

        EXPECT_EQ(form->ImportDefault(), c.result);

        const auto memo = memoText(memoBefore);
        if (c.memoEndsWithMessage) {
            // The source's own wording is not fixed here: the known beginning must match, and some
            // text must follow it.
            EXPECT_EQ(memo.substr(0, c.memo.size()), c.memo);
            EXPECT_GT(memo.size(), c.memo.size()) << "the source's message is missing";
        } else {
            EXPECT_EQ(memo, c.memo);
        }
        EXPECT_EQ(clienti(), c.clienti);
        EXPECT_EQ(articoli(), c.articoli);
    }
}

// The query of [SenzaTabella] is valid, so the failure comes in the copy, after the import line
// with its empty table name. The articles copied earlier remain, and the Clienti section behind
// the failure is not reached.
TEST_F(ImportDefault, AFailedCopyLeavesTheJobWithItsErrorAfterTheEarlierTransfersCommitted) {
    writeParameters(config + sezioneArticoli + "[SenzaTabella]\nQuery=" + clientiQuery + "\n" +
                    sezioneClienti);

    const std::string message = messageOf([&] { form->ImportDefault(); });
    // The section names no table: the statement the copier prepares is refused.
    EXPECT_EQ(message,
              "Dynamic SQL Error\n-SQL error code = -104\n-Token unknown - line 1, column 14\n-(");

    EXPECT_FALSE(message.empty());
    EXPECT_EQ(memoText(), "Importo ARTICOLI: " + articoliQuery + "\nImporto : " + clientiQuery +
                              "\nErrore import: " + message);
    EXPECT_EQ(articoli(), tuttiArticoli);
    EXPECT_TRUE(clienti().empty());
}

// CLIENTI has a key, so the second run adds row 3 alone. REGISTRO has none and takes 2 rows, then
// 3 more.
TEST_F(ImportDefault, ASecondRunAddsOnlyRowsWhoseKeyIsNew) {
    archive("CREATE TABLE REGISTRO (ID INTEGER, NOME VARCHAR(20))");
    writeParameters(config + sezioneClienti + "[Registro]\nQuery=" + clientiQuery +
                    "\nTabellaDestinazione=REGISTRO\n");

    ASSERT_TRUE(form->ImportDefault());
    sqlite("INSERT INTO clienti VALUES (3, 'Carla');");
    EXPECT_TRUE(form->ImportDefault());

    EXPECT_EQ(clienti(), (std::vector<std::string>{"1|Anna", "2|Bruno", "3|Carla"}));
    // A table without a key takes every row again.
    EXPECT_EQ(archiveRows("SELECT * FROM REGISTRO ORDER BY ID"),
              (std::vector<std::string>{"1|Anna", "1|Anna", "2|Bruno", "2|Bruno", "3|Carla"}));
    // Two runs of two sections give one import line each; skipped duplicates add nothing to the
    // memo.
    EXPECT_EQ(form->memoLines().size(), 4u);
}

}  // namespace
}  // namespace corvane::test
