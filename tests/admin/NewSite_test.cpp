// A new site taken from a parameter file alone to its first runs, by the built programs as an
// administrator runs them: corvane-settings init and create-tables (the jobs' tables, and the
// configured transfers' tables from their source queries), corvane --check, then real runs whose
// rows land. Run again, init and create-tables change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/CartonTables.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/SqlText.h"
#include "support/ZurnoDocuments.h"

namespace corvane::test {
namespace {

using Lines = std::vector<std::string>;

// Splits at line feeds and drops them. A final line feed adds no empty line, while an empty line
// in the middle is kept: "a\n\nb\n" gives "a", "" and "b". An empty text gives no lines, so
// comparing with a list also proves that nothing else was printed.
Lines linesOf(const std::string& text) {
    Lines result;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        // Without a further line feed end is npos, and end - start is still larger than what is
        // left; substr cuts it to the rest of the text.
        result.push_back(text.substr(start, end - start));
        // npos + 1 would wrap to 0 and start again from the first line, so the last piece moves
        // start to the end of the text instead.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

// One transfer with a primary key and one without, since create-tables reports them differently.
// The key is written in small letters though the column is CODICE: the table must still get CODICE
// as its key.
const std::string transfers =
    "[Clienti]\r\n"
    "Query=SELECT CODICE, NOME, FIDO, NATO, AGGIORNATO FROM CLIENTI ORDER BY CODICE\r\n"
    "TabellaDestinazione=Clienti\r\n"
    "ChiavePrimaria=codice\r\n"
    "[Note]\r\n"
    "Query=SELECT CODICE, TESTO FROM NOTE\r\n"
    "TabellaDestinazione=NOTE_CLIENTI\r\n";

// Each test gets a fresh folder with copies of both programs, a parameter file and a filled SQLite
// source, but no user database or archive. The tests run the programs as child processes and judge
// them by exit status, output and the rows found in the archive. init comes first because it
// records which archive to use; create-tables and the runs of corvane build on that.
class NewSite : public ::testing::Test {
protected:
    void SetUp() override {
        // copy_file throws if the program was not built or the target exists; GoogleTest then
        // reports the failure and skips the test body.
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane-settings", settings());
        // The first argument takes parameters to set, as PercorsoDatabase is set in a later test;
        // here none is.
        folder.writeParameters({}, transfers);
        // The rows are chosen for their edge cases: a customer with NULL in every column that
        // allows it and a letter outside ASCII, and two notes with the same CODICE, which no
        // primary key on that column would accept.
        std::string script =
            "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT "
            "NULL, FIDO DOUBLE, NATO DATE, AGGIORNATO TIMESTAMP);"
            "INSERT INTO CLIENTI VALUES (1, 'Rossi', 1500.5, '1970-05-01', "
            "'2026-12-01 08:30:00'), (2, 'Città', NULL, NULL, NULL);"
            "CREATE TABLE NOTE (CODICE INTEGER, TESTO VARCHAR(200));"
            "INSERT INTO NOTE VALUES (1, 'prima'), (1, 'seconda');"
            "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NTEXT);" +
            sqliteCartonView();
        // The first document gives the quantities: 12 of size 40 and 10 of size 41, which the
        // machine import must add up to 22 in 2 sizes.
        script += "INSERT INTO ProductionData VALUES (1, " +
                  sqlText(cutDocument("1700000000", {{"40", "12"}, {"41", "10"}})) + ");";
        // The second document carries the same first argument as the one before and the time, 95,
        // expected later in both OEE tables.
        script += "INSERT INTO ProductionData VALUES (2, " +
                  sqlText(timeDocument("1700000000", "95")) + ");";
        runSqlite(folder.sourceFile(), script);
    }

    std::string settings() const { return folder.temp.file("corvane-settings"); }

    // Leaves the exit status to the caller, since several tests expect 1, and reports only a child
    // that did not exit. It has to be EXPECT: ASSERT returns without a value and does not compile
    // in a function that returns a result.
    ChildResult admin(const std::vector<std::string>& arguments) const {
        auto result = runChild(settings(), arguments);
        EXPECT_TRUE(result.exited) << result.err;
        return result;
    }
    ChildResult corvane(const std::vector<std::string>& arguments) const {
        auto result = runChild(folder.executable(), arguments);
        EXPECT_TRUE(result.exited) << result.err;
        return result;
    }
    // Cells come back joined by '|', and a NULL as <null>, so an expected 0 or empty text cannot
    // be met by a NULL. The ArchiveFile is a temporary that ends with the statement and so does
    // not live on while the next program runs.
    std::vector<std::string> rows(const std::string& sql) const {
        return ArchiveFile(folder.archive()).rows(sql, "<null>");
    }

    // Built with the fixture, before SetUp, which already needs its paths.
    RunFolder folder{"admin-new-site"};
};

// The steps depend on each other: init, the jobs' tables, the transfers' tables, the same commands
// again, the checks, then the real runs. The repeats come before any data lands.
TEST_F(NewSite, FromAParameterFileToItsFirstRuns) {
    const auto init = admin({"init", folder.archive()});
    EXPECT_EQ(init.status, 0) << init.err;
    EXPECT_EQ(init.err, "");
    // In the order init prints them. The list serves twice: for the first run as it is, and for
    // the second with each line's ending replaced.
    const Lines made = {
        "user database " + folder.userDatabase() + ": created",
        "table UTENTI: created",
        "user 1 in UTENTI: created",
        "setting \"Archivio\" of user 1, company query_esterno: created",
        "archive " + folder.archive() + ": created",
    };
    EXPECT_EQ(linesOf(init.out), made);

    // With job names, create-tables makes the tables of those jobs; without any, as further down,
    // those of the transfer sections in the parameter file.
    const std::vector<std::string> jobs{"create-tables", "ImportZurno1", "ZurnoCentriCosto",
                                        "ImportQuilvan1", "TABX"};
    const auto tables = admin(jobs);
    EXPECT_EQ(tables.status, 0) << tables.err;
    // Single lines are searched for, because the jobs print more than is listed here. The line
    // feed in the searched text makes sure that nothing follows "created".
    EXPECT_NE(tables.out.find("[ImportZurno1] table OEE_PRODUCTION_DATA: created\n"),
              std::string::npos)
        << tables.out;
    EXPECT_NE(tables.out.find("[ZurnoCentriCosto] index IX_OEE_LB_PRODUZIONI_GIORNO on "
                              "OEE_LB_PRODUZIONI (start day): created\n"),
              std::string::npos)
        << tables.out;
    // Made by its primary key, which the table made here has.
    EXPECT_NE(tables.out.find("[ImportZurno1] index IX_OEE_PRODUCTION_DATA_ID on "
                              "OEE_PRODUCTION_DATA (ID_MACCHINA, ID): already there (as "),
              std::string::npos)
        << tables.out;
    EXPECT_NE(tables.out.find("[TABX] generator CODICETABXCOUNTER: created\n"), std::string::npos)
        << tables.out;

    const auto copies = admin({"create-tables"});
    EXPECT_EQ(copies.status, 0) << copies.err;
    EXPECT_EQ(linesOf(copies.out),
              (Lines{"[Clienti] table CLIENTI: created, primary key (CODICE)",
                     "[Note] table NOTE_CLIENTI: created, without a primary key (no "
                     "ChiavePrimaria): every run adds every row again"}));

    // A second time, nothing changes.
    const auto initAgain = admin({"init", folder.archive()});
    EXPECT_EQ(initAgain.status, 0) << initAgain.err;
    // Cuts each line at its last ": " and puts the new state there: "table UTENTI: created"
    // becomes "table UTENTI: already there". Searching from the end keeps a ": " inside a path
    // from being taken for the separator.
    Lines there;
    for (const auto& line : made) {
        there.push_back(line.substr(0, line.rfind(": ")) + ": already there");
    }
    EXPECT_EQ(linesOf(initAgain.out), there);
    const auto tablesAgain = admin(jobs);
    EXPECT_EQ(tablesAgain.status, 0) << tablesAgain.err;
    // This check alone would pass on empty output; the equal number of lines after it shows that
    // the objects are still reported.
    EXPECT_EQ(tablesAgain.out.find(": created"), std::string::npos) << tablesAgain.out;
    EXPECT_EQ(linesOf(tablesAgain.out).size(), linesOf(tables.out).size());
    const auto copiesAgain = admin({"create-tables"});
    EXPECT_EQ(linesOf(copiesAgain.out), (Lines{"[Clienti] table CLIENTI: already there",
                                               "[Note] table NOTE_CLIENTI: already there"}));

    // The columns as the source describes them.
    // (SQLite's driver says every column may be NULL: only the key is NOT NULL here.)
    EXPECT_EQ(rows("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, "
                   "COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS LUNGHEZZA, "
                   "COALESCE(RF.RDB$NULL_FLAG, 0) AS OBBLIGATORIA "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                   "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'CLIENTI' "
                   "ORDER BY RF.RDB$FIELD_POSITION"),
              (std::vector<std::string>{"CODICE|8|0|1", "NOME|37|40|0", "FIDO|27|0|0",
                                        "NATO|12|0|0", "AGGIORNATO|35|0|0"}));

    // The empty list is the plain run of the transfers, the others are the jobs. The first element
    // names its type because the loop deduces the element type from it; bare braces have none.
    for (const std::vector<std::string>& job : {std::vector<std::string>{},
                                                {"-ImportZurno1AutoID", "1"},
                                                {"-ZurnoCentriCosto", "1"},
                                                {"-ImportQuilvan1"}}) {
        std::vector<std::string> arguments{"--check"};
        arguments.insert(arguments.end(), job.begin(), job.end());
        const auto check = corvane(arguments);
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        // The exit status covers the check as a whole; this also rules out any line marked FAIL.
        // Lines marked "warn  " are let through.
        EXPECT_EQ(check.out.find("FAIL  "), std::string::npos) << check.out;
    }

    const auto run = corvane({});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The second customer's NULLs arrive as 0 and as 1899-12-30, day zero of Delphi's date type. A
    // NULL in the archive would show as <null>, so these are stored values.
    EXPECT_EQ(rows("SELECT CODICE, NOME, FIDO, NATO FROM CLIENTI ORDER BY CODICE"),
              (std::vector<std::string>{"1|Rossi|1500.5|1970-05-01", "2|Città|0|1899-12-30"}));
    // Both notes have CODICE 1 and both must land, as the table has no key. This holds after one
    // run only: another would add the two again.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM NOTE_CLIENTI"), std::vector<std::string>{"2"});
    const auto machine = corvane({"-ImportZurno1AutoID", "1"});
    EXPECT_EQ(machine.status, 0) << machine.out << machine.err;
    // Sizes 40 and 41 make 2, 12 + 10 makes 22 for pairs and pieces alike, and 95 is the time from
    // the second document.
    EXPECT_EQ(rows("SELECT ID_MACCHINA, TOTALE_TAGLIE, TOTALE_PAIA, TOTALE_PEZZI, TOTALE_TEMPO "
                   "FROM OEE_LB_PRODUZIONI"),
              std::vector<std::string>{"1|2|22|22|95"});
    // Runs after the machine import, and its total must equal the 95 that the import stored.
    const auto totals = corvane({"-ZurnoCentriCosto", "1"});
    EXPECT_EQ(totals.status, 0) << totals.out << totals.err;
    EXPECT_EQ(rows("SELECT ID_MACCHINA, TOTALE_TEMPI_CENTRO_DI_COSTO FROM OEE_CENTRI_COSTO"),
              std::vector<std::string>{"1|95"});
}

// An Incrementale column is read by a descending index whose first column it is: create-tables
// makes one with the table, and for a table that is there when none serves (an ascending index
// does not); --check names the statement that makes it while it is missing.
TEST_F(NewSite, AnIncrementaleColumnGetsADescendingIndex) {
    // Replaces the parameters written by SetUp. The three sections stand for the three cases:
    // Movimenti has no table yet, Note has a table with only an ascending index, and Storico has
    // one with a fitting descending index.
    folder.writeParameters(
        {},
        "[Movimenti]\r\nQuery=SELECT CODICE, NOME FROM CLIENTI WHERE CODICE >= :ULTIMO\r\n"
        "TabellaDestinazione=Movimenti\r\nChiavePrimaria=codice\r\nIncrementale=codice\r\n"
        "[Note]\r\nQuery=SELECT CODICE, TESTO FROM NOTE WHERE CODICE > :ULTIMO\r\n"
        "TabellaDestinazione=NOTE_CLIENTI\r\nIncrementale=CODICE\r\n"
        "[Storico]\r\nQuery=SELECT CODICE, TESTO FROM NOTE WHERE CODICE > :ULTIMO\r\n"
        "TabellaDestinazione=STORICO\r\nIncrementale=CODICE\r\n");
    ASSERT_EQ(admin({"init", folder.archive()}).status, 0);
    // Made by hand before create-tables runs, so that it finds these tables and must judge their
    // indexes. The index on STORICO has a second column, which does no harm: only the first one
    // counts.
    ArchiveFile(folder.archive())
        .run({"CREATE TABLE NOTE_CLIENTI (CODICE INTEGER, TESTO VARCHAR(200))",
              "CREATE INDEX IX_NOTE_CODICE ON NOTE_CLIENTI (CODICE)",
              "CREATE TABLE STORICO (CODICE INTEGER, TESTO VARCHAR(40))",
              "CREATE DESCENDING INDEX IX_STORICO ON STORICO (CODICE, TESTO)"});
    // The suggested index name is IXD_, the table and the column, the same name create-tables
    // gives it below.
    const std::string missing =
        "warn  [Note] Incrementale: NOTE_CLIENTI has no descending index whose first column is "
        "CODICE: every run reads the whole table for the largest value; CREATE DESCENDING INDEX "
        "IXD_NOTE_CLIENTI_CODICE ON NOTE_CLIENTI (CODICE) makes one (corvane-settings "
        "create-tables does)\n";
    const auto before = corvane({"--check"});
    EXPECT_NE(before.out.find(missing), std::string::npos) << before.out;
    // Without this a check that warned about every existing table would pass too.
    EXPECT_EQ(before.out.find("STORICO has no descending index"), std::string::npos) << before.out;

    const auto made = admin({"create-tables"});
    EXPECT_EQ(made.status, 0) << made.err;
    // The last line names the index wanted and, in brackets, the one that already serves in its
    // place.
    EXPECT_EQ(linesOf(made.out),
              (Lines{"[Movimenti] table MOVIMENTI: created, primary key (CODICE)",
                     "[Movimenti] descending index IXD_MOVIMENTI_CODICE on MOVIMENTI (CODICE): "
                     "created",
                     "[Note] table NOTE_CLIENTI: already there",
                     "[Note] descending index IXD_NOTE_CLIENTI_CODICE on NOTE_CLIENTI (CODICE): "
                     "created",
                     "[Storico] table STORICO: already there",
                     "[Storico] descending index IXD_STORICO_CODICE on STORICO (CODICE): already "
                     "there (as IX_STORICO)"}));
    // Asks Firebird's own catalogue instead of trusting the output. Index type 1 is descending, so
    // IX_NOTE_CODICE must not appear, and position 0 is the first column. No IXD_STORICO_CODICE in
    // the result proves that no second index was made. IXD_ sorts before IX_ because 'D' comes
    // before '_'.
    EXPECT_EQ(
        rows("SELECT TRIM(I.RDB$INDEX_NAME) AS INDICE, TRIM(I.RDB$RELATION_NAME) AS TABELLA, "
             "TRIM(S.RDB$FIELD_NAME) AS COLONNA, S.RDB$FIELD_POSITION AS POSIZIONE "
             "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
             "I.RDB$INDEX_NAME WHERE I.RDB$INDEX_TYPE = 1 AND "
             "COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 4"),
        (std::vector<std::string>{"IXD_MOVIMENTI_CODICE|MOVIMENTI|CODICE|0",
                                  "IXD_NOTE_CLIENTI_CODICE|NOTE_CLIENTI|CODICE|0",
                                  "IX_STORICO|STORICO|CODICE|0", "IX_STORICO|STORICO|TESTO|1"}));

    const auto again = admin({"create-tables"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find(": created"), std::string::npos) << again.out;
    const auto after = corvane({"--check"});
    EXPECT_EQ(after.status, 0) << after.out << after.err;
    // Looks for the bare words, so that neither of the three sections may still be warned about.
    EXPECT_EQ(after.out.find("descending index"), std::string::npos) << after.out;
}

// The same command is run without and with --replace, and the stored setting is read back after
// each.
TEST_F(NewSite, AnArchivioNamingAnotherArchiveIsLeftUnlessReplaced) {
    ASSERT_EQ(admin({"init", folder.archive()}).status, 0);
    const std::string other = folder.temp.file("altro.fdb");
    const auto refused = admin({"init", other});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "corvane-settings: setting \"Archivio\" of user 1, company "
              "query_esterno names " +
                  folder.archive() + ", not " + other + ": left as it is (init --replace " + other +
                  " changes it)\n");
    // The refusal must come before anything is made: a file left here would be an archive that no
    // setting names.
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(admin({"get-setting", "Archivio"}).out, folder.archive() + "\n");

    const auto replaced = admin({"init", other, "--replace"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // The old path is part of the message, so the administrator can still find the archive that
    // was in use.
    EXPECT_NE(replaced.out.find("setting \"Archivio\" of user 1, company query_esterno: replaced "
                                "(it named " +
                                folder.archive() + ")\n"),
              std::string::npos)
        << replaced.out;
    EXPECT_NE(replaced.out.find("archive " + other + ": created\n"), std::string::npos);
    EXPECT_EQ(admin({"get-setting", "Archivio"}).out, other + "\n");
}

// The service runs in its own working folder: an archive given by a relative name, in whatever
// folder the administrator stood, is stored by its absolute path, and the run opens that file
// instead of making an empty one where it runs.
TEST_F(NewSite, ARelativeArchiveIsStoredAbsoluteAndTheRunFindsIt) {
    const std::string administrator = folder.temp.file("amministratore");
    std::filesystem::create_directory(administrator);
    const std::string archive = administrator + "/archivio.fdb";
    // The quotes hold each path together for the shell, and exec puts the program in the shell's
    // place, so that status and output are its own. runChild is called directly because admin()
    // does not change the folder.
    const std::string initThere =
        "cd '" + administrator + "' && exec '" + settings() + "' init archivio.fdb";
    const auto init = runChild("/bin/sh", {"-c", initThere});
    EXPECT_EQ(init.status, 0) << init.err;
    // The archive is the last thing init reports, so the last line is enough.
    EXPECT_EQ(linesOf(init.out).back(), "archive " + archive + ": created") << init.out;
    EXPECT_EQ(admin({"get-setting", "Archivio"}).out, archive + "\n");
    // Given again by the same name from the same folder, it is the same archive.
    const auto again = runChild("/bin/sh", {"-c", initThere});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(linesOf(again.out).back(), "archive " + archive + ": already there") << again.out;

    // Run without the change of folder, so it can reach the archive only by the stored path.
    ASSERT_EQ(admin({"create-tables"}).status, 0);
    // Starts in the folder above amministratore, where the bare name archivio.fdb would mean a
    // different file.
    const auto run =
        runChild("/bin/sh", {"-c", "cd '" + folder.temp.dir() + "' && exec ./corvane"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(ArchiveFile(archive).rows("SELECT COUNT(*) FROM CLIENTI"),
              std::vector<std::string>{"2"});
    // This path was never given to init here; a file there would mean that a program used another
    // archive than the stored one.
    EXPECT_FALSE(std::filesystem::exists(folder.archive()));
}

TEST_F(NewSite, ATypeTheCopierRefusesIsRefusedAndTheOthersAreMade) {
    // Adds a third section to the usual two, so that the refused table stands beside two that can
    // be made.
    folder.writeParameters({}, transfers +
                                   "[Foto]\r\nQuery=SELECT CODICE, FOTO FROM IMMAGINI\r\n"
                                   "TabellaDestinazione=FOTO\r\n");
    runSqlite(folder.sourceFile(), "CREATE TABLE IMMAGINI (CODICE INTEGER, FOTO BLOB);");
    ASSERT_EQ(admin({"init", folder.archive()}).status, 0);
    const auto result = admin({"create-tables"});
    EXPECT_EQ(result.status, 1);
    // One line each for Clienti and Note: a section that fails does not stop the others. The
    // refusal goes to the error output, and the status is 1 although two of three tables were
    // made.
    EXPECT_EQ(linesOf(result.out).size(), 2u) << result.out;
    EXPECT_EQ(result.err,
              "corvane-settings: [Foto] table FOTO not created: Formato campo sconosciuto FOTO "
              "Bytes: the copier takes no value of this type\n"
              "corvane-settings: 1 of 3 transfer section(s) have no table\n");
}

// A user database that cannot be opened or created is named with the reason, by both programs.
TEST_F(NewSite, AnUnopenableUserDatabaseIsNamedWithTheReason) {
    // The folder manca is missing as well as the file; a missing file alone would simply be
    // created, as init does elsewhere.
    const std::string missing = folder.temp.file("manca/utenti.fdb");
    folder.writeParameters({{"PercorsoDatabase", missing}}, transfers);
    // set-setting prints this sentence as it stands. init words its beginning with a small letter,
    // hence the second, separate text below.
    const std::string reason = "The user database " + missing +
                               " cannot be opened or created: it does not exist, and its folder " +
                               folder.temp.file("manca/") + " does not exist either";
    const auto setting = admin({"set-setting", "Archivio", folder.archive()});
    EXPECT_EQ(setting.status, 1);
    EXPECT_EQ(setting.err, "corvane-settings: " + reason + "\n");
    const auto init = admin({"init", folder.archive()});
    EXPECT_EQ(init.status, 1);
    EXPECT_EQ(init.err, "corvane-settings: the user database " + missing +
                            " cannot be opened or created: it does not exist, and its folder " +
                            folder.temp.file("manca/") + " does not exist either\n");
    const auto run = corvane({});
    EXPECT_EQ(run.status, 1);
    // corvane puts the parameter's name between the path and the rest of the sentence. The reason
    // is therefore cut before " cannot", leaving "The user database" and the path, and its later
    // part is looked for on its own.
    EXPECT_NE(run.err.find(reason.substr(0, reason.find(" cannot")) + " (PercorsoDatabase"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("does not exist, and its folder"), std::string::npos) << run.err;
}

// Without the embedded engine (here: a client configuration whose engine module is not there) a
// local database cannot be opened or created, and one sentence says so.
TEST_F(NewSite, AMissingEmbeddedEngineIsNamed) {
    std::filesystem::create_directories(folder.temp.file("firebird"));
    folder.temp.write("firebird/firebird.conf", "");
    // Points the engine plugin at a module that does not exist, which has the effect of an
    // uninstalled engine without touching the system.
    folder.temp.write("firebird/plugins.conf",
                      "Plugin = Engine12 {\n\tModule = " + folder.temp.file("no-engine") + "\n}\n");
    // FIREBIRD tells the client library where its configuration lies. It is given to this child
    // alone, so the other tests keep the installed engine.
    const auto init = runChild(settings(), {"init", folder.archive()},
                               {"FIREBIRD=" + folder.temp.file("firebird")});
    ASSERT_TRUE(init.exited);
    EXPECT_EQ(init.status, 1);
    EXPECT_EQ(init.err,
              "corvane-settings: The Firebird embedded engine (Engine12, Debian package "
              "firebird3.0-server-core) is not installed, so the local database " +
                  folder.userDatabase() +
                  " cannot be opened or created without a Firebird server\n");
    // The failed attempt must leave no file, which a later init would take for an existing
    // database.
    EXPECT_FALSE(std::filesystem::exists(folder.userDatabase()));
}

// A script tells a missing key or user from an empty value by the exit status.
TEST_F(NewSite, MissingSettingsAndUsersEndWithStatusOne) {
    ASSERT_EQ(admin({"init", folder.archive()}).status, 0);
    const auto key = admin({"get-setting", "Manca"});
    EXPECT_EQ(key.status, 1);
    // Without --user and --company the lookup is for user 1 and company query_esterno, the pair
    // init sets up.
    EXPECT_EQ(key.err, "corvane-settings: no setting Manca for user 1, company query_esterno\n");
    // init makes user 1 only, so 7 is unknown. Both commands must say so in the same words,
    // instead of answering with an empty setting or list.
    const std::string noUser =
        "corvane-settings: no user number 7 in UTENTI of the user database " +
        folder.userDatabase() + "\n";
    const auto setting = admin({"get-setting", "Archivio", "--user", "7"});
    EXPECT_EQ(setting.status, 1);
    EXPECT_EQ(setting.err, noUser);
    const auto companies = admin({"companies", "7"});
    EXPECT_EQ(companies.status, 1);
    EXPECT_EQ(companies.err, noUser);
    const auto empty = admin({"set-setting", "Vuota", ""});
    EXPECT_EQ(empty.status, 0) << empty.err;
    const auto read = admin({"get-setting", "Vuota"});
    EXPECT_EQ(read.status, 0);
    // An empty value prints just the line feed; together with status 0 that sets it apart from the
    // missing key above, which ends with 1.
    EXPECT_EQ(read.out, "\n");
}

}  // namespace
}  // namespace corvane::test
