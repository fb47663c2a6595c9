// The configured transfers, run as the program runs them: a main form made in the program's
// folder and started, which opens the user database, the archive its setting names and the
// source, then runs the transfer sections of the parameter file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TSincroForm.h"
#include "jobs/ImportDefault.h"
#include "support/ArchiveSql.h"
#include "support/ErrorOf.h"
#include "support/RecordingDesktop.h"
#include "support/RunFolder.h"
#include "support/Script.h"

namespace corvane::test {
namespace {

class ImportDefault : public ::testing::Test {
protected:
    void SetUp() override {
        folder.prepare();
        runSqlite(folder.sourceFile(),
                  "CREATE TABLE clienti (ID INTEGER, NOME VARCHAR(20));"
                  "INSERT INTO clienti VALUES (1, 'Anna'), (2, 'Bruno');"
                  "CREATE TABLE articoli (CODICE VARCHAR(10), DESCR VARCHAR(20));"
                  "INSERT INTO articoli VALUES ('A1', 'Vite'), ('B2', 'Dado');");
        folder.createArchive(
            {"CREATE TABLE CLIENTI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))",
             "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) NOT NULL PRIMARY KEY, DESCR VARCHAR(20))"});
    }

    /// The parameter file: the folder's CONFIG section, then `sections`.
    void writeParameters(const std::string& sections) const {
        folder.writeParameters({}, sections);
    }
    /// A run without a switch: the main form made and started as the program does it.
    std::unique_ptr<TSincroForm> run() {
        auto form =
            std::make_unique<TSincroForm>(desktop, std::vector<std::string>{}, folder.executable());
        form->FormCreate();
        return form;
    }
    static bool succeeded(const TSincroForm& form) {
        EXPECT_NE(form.summary().jobResult(), RunSummary::Result::NOT_RUN);
        return form.summary().jobResult() == RunSummary::Result::SUCCEEDED;
    }

    std::vector<std::string> archiveRows(const std::string& sql) const {
        return ArchiveFile(folder.archive()).rows(sql);
    }
    std::vector<std::string> clienti() const {
        return archiveRows("SELECT * FROM CLIENTI ORDER BY ID");
    }
    std::vector<std::string> articoli() const {
        return archiveRows("SELECT * FROM ARTICOLI ORDER BY CODICE");
    }

    RunFolder folder{"jobs-import-default"};
    RecordingDesktop desktop;
};

const std::string clientiQuery = "SELECT ID, NOME FROM clienti ORDER BY ID";
const std::string articoliQuery = "SELECT CODICE, DESCR FROM articoli";
const std::string sezioneClienti =
    "[Clienti]\nQuery=" + clientiQuery + "\nTabellaDestinazione=CLIENTI\n";
const std::string sezioneArticoli =
    "[Articoli]\nquery = \"" + articoliQuery + "\"\ntabelladestinazione=ARTICOLI\n";
const std::vector<std::string> tuttiClienti{"1|Anna", "2|Bruno"};
// 2,100 characters whose first 2,047 still run on SQLite (a comment may end with the text) and
// would take both articles instead of one.
const std::string queryLunga = [] {
    const std::string fine = "*/ WHERE CODICE = 'A1'";
    const std::string inizio = "SELECT CODICE, DESCR FROM articoli /*";
    return inizio + std::string(2100 - inizio.size() - fine.size(), 'x') + fine;
}();
const std::vector<std::string> tuttiArticoli{"A1|Vite", "B2|Dado"};

TEST_F(ImportDefault, RunsTheTransferSectionsInOrderAndStopsWhereOneCannotRun) {
    struct Case {
        const char* name;
        std::string sections;  // after CONFIG
        bool result;
        std::string memo;
        std::vector<std::string> clienti, articoli;
        bool configLast = false;  // the sections come before CONFIG
    };
    const std::vector<Case> cases{
        {"CONFIG alone", "", true, "", {}, {}},
        {"two transfers", sezioneClienti + sezioneArticoli, true,
         "Importo CLIENTI: " + clientiQuery + "\nImporto ARTICOLI: " + articoliQuery, tuttiClienti,
         tuttiArticoli},
        {"second of three fails on its query",
         sezioneClienti + "[Rotta]\nQuery=SELECT * FROM nessuna\n" + sezioneArticoli,
         false,
         "Importo CLIENTI: " + clientiQuery + "\nErrore query: [SQLite]no such table: nessuna (1)",
         tuttiClienti,
         {}},
        {"query longer than a value may be",
         sezioneClienti + "[Lunga]\nQuery=" + queryLunga + "\nTabellaDestinazione=ARTICOLI\n" +
             sezioneArticoli,
         false,
         "Importo CLIENTI: " + clientiQuery +
             "\nErrore query: the Query of section [Lunga] is longer than the 2047 characters a "
             "parameter file value may hold; it was not run",
         tuttiClienti,
         {}},
        {"first section is not CONFIG",
         sezioneArticoli,
         false,
         "TipoRiversamento non riconosciuto",
         {},
         {},
         true},
        {"empty query",
         "[Vuota]\nQuery=\nTabellaDestinazione=CLIENTI\n" + sezioneArticoli,
         false,
         "TipoRiversamento non riconosciuto",
         {},
         {}},
        {"no query key",
         "[Senza]\nTabellaDestinazione=CLIENTI\n" + sezioneArticoli,
         false,
         "TipoRiversamento non riconosciuto",
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveFile(folder.archive()).run({"DELETE FROM CLIENTI", "DELETE FROM ARTICOLI"});
        if (c.configLast) {
            folder.temp.write("ParametriCorvane.ini", c.sections + folder.configSection());
        } else {
            writeParameters(c.sections);
        }

        const auto form = run();

        EXPECT_EQ(succeeded(*form), c.result);
        EXPECT_EQ(joinLines(form->memoLines()), c.memo);
        EXPECT_EQ(clienti(), c.clienti);
        EXPECT_EQ(articoli(), c.articoli);
    }
}

// Only a form already made can miss its parameter file: the program's start-up stops first.
TEST_F(ImportDefault, WithoutTheParameterFileThereIsNothingToCopy) {
    writeParameters(sezioneClienti);
    const auto form = run();
    ArchiveFile(folder.archive()).run({"DELETE FROM CLIENTI"});
    std::filesystem::remove(folder.temp.file("ParametriCorvane.ini"));
    const auto memoBefore = form->memoLines().size();

    EXPECT_TRUE(jobs::ImportDefault(form->run()));

    EXPECT_EQ(joinLines(form->memoLines(), memoBefore), "");
    EXPECT_TRUE(clienti().empty());
    EXPECT_TRUE(articoli().empty());
}

TEST_F(ImportDefault, AFailedCopyLeavesTheJobWithItsErrorAfterTheEarlierTransfersCommitted) {
    writeParameters(sezioneArticoli + "[SenzaTabella]\nQuery=" + clientiQuery + "\n" +
                    sezioneClienti);
    TSincroForm form(desktop, {}, folder.executable());

    const std::string message = messageOf([&] { form.FormCreate(); });
    // The section names no table: the statement the copier prepares is refused, and the
    // message says which section and why before the server's words.
    EXPECT_EQ(message,
              "Section SenzaTabella: no destination table is named (TabellaDestinazione). Dynamic "
              "SQL Error\n-SQL error code = -104\n-Token unknown - line 1, column 14\n-(");
    // The section after it did not run, and is listed as such.
    const auto& transfers = form.summary().transfers();
    ASSERT_EQ(transfers.size(), 3u);
    EXPECT_EQ(transfers[1].failure, RunSummary::oneLine(message));
    EXPECT_EQ(transfers[2].section, "Clienti");
    EXPECT_TRUE(transfers[2].notRun);

    EXPECT_FALSE(message.empty());
    EXPECT_EQ(joinLines(form.memoLines()), "Importo ARTICOLI: " + articoliQuery + "\nImporto : " +
                                               clientiQuery + "\nErrore import: " + message);
    EXPECT_EQ(articoli(), tuttiArticoli);
    EXPECT_TRUE(clienti().empty());
}

TEST_F(ImportDefault, ASecondRunAddsOnlyRowsWhoseKeyIsNew) {
    ArchiveFile(folder.archive()).run({"CREATE TABLE REGISTRO (ID INTEGER, NOME VARCHAR(20))"});
    writeParameters(sezioneClienti + "[Registro]\nQuery=" + clientiQuery +
                    "\nTabellaDestinazione=REGISTRO\n");

    const auto first = run();
    ASSERT_TRUE(succeeded(*first));
    runSqlite(folder.sourceFile(), "INSERT INTO clienti VALUES (3, 'Carla');");
    const auto second = run();
    EXPECT_TRUE(succeeded(*second));

    EXPECT_EQ(clienti(), (std::vector<std::string>{"1|Anna", "2|Bruno", "3|Carla"}));
    // A table without a key takes every row again.
    EXPECT_EQ(archiveRows("SELECT * FROM REGISTRO ORDER BY ID"),
              (std::vector<std::string>{"1|Anna", "1|Anna", "2|Bruno", "2|Bruno", "3|Carla"}));
    EXPECT_EQ(first->memoLines().size() + second->memoLines().size(), 4u);
}

}  // namespace
}  // namespace corvane::test
