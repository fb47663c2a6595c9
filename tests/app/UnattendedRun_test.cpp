// Whole headless runs of the built program as a scheduler starts them, in the conditions a
// scheduler brings: inherited display variables, closed or unread standard streams, a source
// whose configuration asks for more than reading. Each run must end by itself, with its status
// and message, and leave the archive and the source as they should be.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/ChildProcess.h"
#include "support/Occurrences.h"
#include "support/PostgresPort.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/XvfbServer.h"

namespace corvane::test {
namespace {

const std::string QUERY_ARTICOLI = "SELECT CODICE, NOME FROM ARTICOLI ORDER BY CODICE";

// The rows of the archive's ARTICOLI, one "CODICE NOME" line each, through Firebird's own client.
std::string archiveArticoli(const std::string& archive) {
    return readCommand(
        "echo \"SET HEADING OFF; SELECT CODICE || ' ' || NOME FROM ARTICOLI ORDER BY CODICE;\" | "
        "isql-fb -q -user SYSDBA -password masterkey '" +
        archive + "' | sed -e '/^$/d' -e 's/ *$//'");
}

std::string sqliteDump(const std::string& file) {
    return readCommand("sqlite3 '" + file + "' .dump");
}

// The CONFIG keys of a source on database corvane_test of the PostgreSQL cluster (whose port
// the run finds in PGPORT).
const std::map<std::string, std::string> postgresSource{{"DBSORGENTE_DRIVER", "PostgreSQL Unicode"},
                                                        {"DBSORGENTE_SERVER", "127.0.0.1"},
                                                        {"DBSORGENTE_DB", "corvane_test"},
                                                        {"DBSORGENTE_USER", "postgres"}};

// What every run stopped by a signal shows: it ended within seconds of the signal, failed, and
// said why once on standard output and once on standard error, whose summary agrees.
void expectStoppedBy(const std::string& signal, const ChildResult& run,
                     std::chrono::steady_clock::time_point told) {
    EXPECT_LT(std::chrono::steady_clock::now() - told, std::chrono::seconds(5));
    EXPECT_EQ(run.status, 1);
    const std::string line = "Run stopped by signal " + signal + "\n";
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(occurrences(run.out, "Run stopped by signal"), 1u) << run.out;
    EXPECT_EQ(occurrences(run.err, "Run stopped by signal"), 1u) << run.err;
    EXPECT_NE(run.err.find("\nResult: stopped\n"), std::string::npos) << run.err;
}

// The program in `folder` with one transfer, `query` into the archive's ARTICOLI, and a SQLite
// source whose ARTICOLI holds two rows.
void prepareArticoli(const RunFolder& folder, const std::string& query = QUERY_ARTICOLI,
                     const std::map<std::string, std::string>& changes = {}) {
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare(changes,
                   "[Articoli]\r\nQuery=" + query + "\r\nTabellaDestinazione=ARTICOLI\r\n");
    runSqlite(folder.sourceFile(),
              "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME VARCHAR(20));"
              "INSERT INTO ARTICOLI VALUES ('A1', 'Vite'), ('A2', 'Dado');");
}

// The archive of `folder` with an empty ARTICOLI.
void createArticoliArchive(const RunFolder& folder) {
    folder.createArchive(
        {"CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME VARCHAR(20))"});
}

// A folder whose one transfer copies the source's ARTICOLI (two rows) into the archive's.
class UnattendedRun : public ::testing::Test {
protected:
    void prepare(const std::string& query = QUERY_ARTICOLI,
                 const std::map<std::string, std::string>& changes = {}) {
        prepareArticoli(folder, query, changes);
    }
    void createArchive() { createArticoliArchive(folder); }

    RunFolder folder{"app-unattended"};
};

// A run that waits for a person is killed by the time limit and fails here.
constexpr int TIME_LIMIT_SECONDS = 40;

TEST_F(UnattendedRun, DisplayVariablesWithoutADisplayServerLeaveTheRunHeadless) {
    prepare();
    createArchive();
    const struct {
        const char* label;
        std::vector<std::string> environment;
    } cases[] = {
        {"offscreen platform", {"QT_QPA_PLATFORM=offscreen"}},
        {"stale X display", {"DISPLAY=:4987", "QT_QPA_PLATFORM=xcb"}},
        {"stale Wayland display", {"WAYLAND_DISPLAY=wayland-gone", "QT_QPA_PLATFORM=wayland"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // A missing number shows a box: with a window that box would wait for OK.
        const auto run = runChild(folder.executable(), {"-ImportZurno1", "5"},
                                  {row.environment, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(
            run.err.rfind("Parametro mancante. Esempio: Corvane.exe -ImportZurno1 1000 1\n", 0), 0u)
            << run.err;
        // The box's text is the error: the summary does not say it again.
        EXPECT_NE(run.err.find("Result: failed (the error above)\n"), std::string::npos) << run.err;
    }
}

TEST_F(UnattendedRun, ARealDisplayShowsTheWindowAndASucceedingJobStillEndsAlone) {
    XvfbServer xServer;
    if (!xServer.isRunning()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    prepare();
    // Made beforehand: its creation notice would be a box waiting for OK.
    createArchive();
    // The inherited offscreen platform must not take the window away from the display.
    const auto run = runChild(
        folder.executable(), {},
        {{"DISPLAY=" + xServer.displayName(), "QT_QPA_PLATFORM=offscreen"}, TIME_LIMIT_SECONDS});
    ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    // The memo went to the window, not to standard output.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(archiveArticoli(folder.archive()), "A1 Vite\nA2 Dado\n");
}

TEST_F(UnattendedRun, ClosedOrUnreadStandardStreamsDoNotStopTheCopy) {
    const struct {
        const char* label;
        ChildStreams streams;
    } cases[] = {
        {"descriptors 0, 1 and 2 closed", ChildStreams::CLOSED},
        {"output read by nobody", ChildStreams::OUT_TO_NO_READER},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        RunFolder own("app-streams");
        prepareArticoli(own);
        // The archive is created by the run itself: the engine opens its lock files meanwhile.
        // They go to a folder of the run's own: a run that wrote its memo into them would
        // otherwise spoil the shared ones of every other Firebird user on the machine.
        ChildOptions options;
        options.timeoutSeconds = TIME_LIMIT_SECONDS;
        options.streams = row.streams;
        options.environment = {"FIREBIRD_LOCK=" + own.temp.file("lock")};
        const auto first = runChild(own.executable(), {}, options);
        ASSERT_TRUE(first.exited) << "signal " << first.signal << "\n" << first.err;
        EXPECT_EQ(first.status, 1) << first.err;  // no table yet in the new archive
        own.temp.write("crea.sql",
                       "CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME VARCHAR(20));");
        readCommand("isql-fb -q -user SYSDBA -password masterkey -i '" + own.temp.file("crea.sql") +
                    "' '" + own.archive() + "'");

        const auto second = runChild(own.executable(), {}, options);
        ASSERT_TRUE(second.exited) << "signal " << second.signal << "\n" << second.err;
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(archiveArticoli(own.archive()), "A1 Vite\nA2 Dado\n");
        if (row.streams == ChildStreams::OUT_TO_NO_READER) {
            // The failed writes to the output stopped nothing: the run's account still follows.
            EXPECT_NE(second.err.find("Result: succeeded\n"), std::string::npos) << second.err;
        }
    }
}

// Every value goes to the driver as one value, or not at all; the memo shows the connection
// text with a fixed mask for the password and nothing around it that hints at the password.
TEST_F(UnattendedRun, SourceValuesCannotAddKeysAndThePasswordLeavesNoHint) {
    const std::string trace = folder.temp.file("trace.txt");
    const std::string other = folder.temp.file("altro.db");
    const std::string port = environment("CORVANE_PG_PORT");
    const std::string refused =
        " holds ';', '{', '}', '=' or a blank at an end, which the ODBC "
        "driver \"";
    const std::map<std::string, std::string> freeTds{{"DBSORGENTE_DRIVER", "FreeTDS"},
                                                     {"DBSORGENTE_SERVER", "127.0.0.1"},
                                                     {"DBSORGENTE_DB", "corvane"}};
    const auto with = [](std::map<std::string, std::string> keys,
                         const std::map<std::string, std::string>& more) {
        for (const auto& [key, value] : more) {
            keys[key] = value;
        }
        return keys;
    };
    const struct {
        std::string label;
        std::map<std::string, std::string> changes;
        std::vector<std::string> outContains;
        std::vector<std::string> outLacks;
        std::string tdsDumpContains = "";  // in the FreeTDS driver's own log of the attempt
    } cases[] = {
        {"SQLite user asking for a trace file",
         {{"DBSORGENTE_USER", "corvane;tracefile=" + trace + ";"}},
         {"Failed to connect to the source: DBSORGENTE_USER" + refused +
          "SQLite3\" cannot take safely; nothing was connected\n"},
         {}},
        {"SQLite server naming another database",
         {{"DBSORGENTE_SERVER", "localhost;DATABASE=" + other + ";"}},
         {"Failed to connect to the source: DBSORGENTE_SERVER" + refused + "SQLite3\""},
         {}},
        {"PostgreSQL database adding a user",
         {{"DBSORGENTE_DRIVER", "PostgreSQL Unicode"},
          {"DBSORGENTE_SERVER", "127.0.0.1"},
          {"DBSORGENTE_DB", "corvane_test;UID=altro"},
          {"DBSORGENTE_USER", "postgres"}},
         {"Failed to connect to the source: DBSORGENTE_DB" + refused + "PostgreSQL Unicode\""},
         {}},
        // FreeTDS honours braces: the whole text is the host it looks for.
        {"FreeTDS server with a database in it",
         with(freeTds, {{"DBSORGENTE_SERVER", "127.0.0.1;DATABASE=altro"}}),
         {"Failed to connect to SQL Server: [FreeTDS][SQL Server]Unable to connect"},
         {refused},
         "Server 127.0.0.1;DATABASE=altro not found"},
        {"password inside the user name",
         with(freeTds, {{"DBSORGENTE_USER", "corvane"}, {"DBSORGENTE_PWD", "corv"}}),
         {"Initial Catalog=corvane;User ID=corvane;Password=********;\n"},
         {"********ane"}},
        {"password at the start of the server address",
         with(freeTds, {{"DBSORGENTE_USER", "sa"}, {"DBSORGENTE_PWD", "127"}}),
         {"Provider=SQLOLEDB;Data Source=127.0.0.1;Initial Catalog=corvane;User ID=sa;"
          "Password=********;\n"},
         {"********.0.0.1"}},
        {"password inside the driver's words",
         with(freeTds, {{"DBSORGENTE_USER", "sa"}, {"DBSORGENTE_PWD", "a"}}),
         {"[FreeTDS][SQL Server]Unable to connect to data source", "User ID=sa;Password=********;"},
         {"Un********ble", "d********t********"}},
    };
    prepare();
    createArchive();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        if (row.label.rfind("PostgreSQL", 0) == 0 && port.empty()) {
            continue;  // the PostgreSQL cluster is required by the source tests already
        }
        folder.writeParameters(row.changes, "[Articoli]\r\nQuery=" + QUERY_ARTICOLI +
                                                "\r\nTabellaDestinazione=ARTICOLI\r\n");
        const std::string tdsDump = folder.temp.file("tds.log");
        std::filesystem::remove(tdsDump);
        const auto run = runChild(folder.executable(), {},
                                  {{"PGPORT=" + port, "TDSDUMP=" + tdsDump}, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, 1);
        for (const auto& text : row.outContains) {
            EXPECT_NE(run.out.find(text), std::string::npos) << text << " in:\n" << run.out;
        }
        for (const auto& text : row.outLacks) {
            EXPECT_EQ(run.out.find(text), std::string::npos) << text << " in:\n" << run.out;
        }
        EXPECT_NE(TempDir::read(tdsDump).find(row.tdsDumpContains), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(trace));
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(archiveArticoli(folder.archive()), "");
}

TEST_F(UnattendedRun, AWritingQueryLeavesTheSqliteSourceAsItWas) {
    const std::string readOnly = "Errore query: [SQLite]attempt to write a readonly database (8)\n";
    const struct {
        std::string statement;
        std::string out;
    } cases[] = {
        {"DELETE FROM ARTICOLI WHERE CODICE = 'A1'", readOnly},
        {"UPDATE ARTICOLI SET NOME = 'Bullone'", readOnly},
        {"CREATE TABLE NUOVA (N INTEGER)", readOnly},
        {"PRAGMA foreign_keys = ON",
         "Errore query: The statement returned no result set, so there are no rows to copy\n"},
    };
    for (const auto& [statement, out] : cases) {
        SCOPED_TRACE(statement);
        RunFolder own("app-readonly");
        prepareArticoli(own, statement);
        createArticoliArchive(own);
        const std::string before = sqliteDump(own.sourceFile());

        const auto run = runChild(own.executable(), {}, {{}, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(sqliteDump(own.sourceFile()), before);
        EXPECT_EQ(archiveArticoli(own.archive()), "");
    }
}

TEST_F(UnattendedRun, AWritingQueryLeavesThePostgresSourceAsItWas) {
    std::string port;
    CORVANE_REQUIRE_POSTGRES(port);
    // Runs of the suite may share the cluster.
    const std::string table = "run_articoli_" + std::to_string(getpid());
    runPostgres("DROP TABLE IF EXISTS " + table + "; DROP TABLE IF EXISTS " + table +
                "_nuova; CREATE TABLE " + table +
                " (codice varchar(10) PRIMARY KEY, nome varchar(20)); INSERT INTO " + table +
                " VALUES ('A1', 'Vite'), ('A2', 'Dado');");
    const auto contents = [&] {
        return readPostgres("SELECT codice || ' ' || nome FROM " + table + " ORDER BY codice") +
               readPostgres("SELECT count(*) FROM pg_tables WHERE tablename = '" + table +
                            "_nuova'");
    };
    const std::string before = contents();
    ASSERT_EQ(before, "A1 Vite\nA2 Dado\n0\n");
    const std::string statements[] = {
        "DELETE FROM " + table + " WHERE codice = 'A1'",
        "UPDATE " + table + " SET nome = 'Bullone'",
        "CREATE TABLE " + table + "_nuova (n integer)",
        // Returns rows, so it is copied; what it deleted comes back at the end of the query.
        "WITH via AS (DELETE FROM " + table + " RETURNING codice, nome) SELECT codice AS " +
            "CODICE, nome AS NOME FROM via",
    };
    for (const auto& statement : statements) {
        SCOPED_TRACE(statement);
        RunFolder own("app-readonly-pg");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", own.executable());
        own.prepare(postgresSource,
                    "[Articoli]\r\nQuery=" + statement + "\r\nTabellaDestinazione=ARTICOLI\r\n");
        createArticoliArchive(own);

        const auto run = runChild(own.executable(), {}, {{"PGPORT=" + port}, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        if (statement.rfind("WITH", 0) == 0) {
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_EQ(archiveArticoli(own.archive()), "A1 Vite\nA2 Dado\n");
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out,
                      "Errore query: Connection is readonly, only select statements are "
                      "allowed.\n");
            EXPECT_EQ(archiveArticoli(own.archive()), "");
        }
        EXPECT_EQ(contents(), before);
    }
    runPostgres("DROP TABLE IF EXISTS " + table + "; DROP TABLE IF EXISTS " + table + "_nuova;");
}

// A stop signal ends a copy under way: the run ends within seconds, says why, and rolls back what
// its copy had not committed.
TEST_F(UnattendedRun, AStopSignalEndsACopyAndRollsItBack) {
    // Rows without end stream from SQLite into the archive's transaction until the signal, each
    // made slow on purpose so that the work to roll back stays small on a busy machine.
    const std::string endless =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999999999) "
        "SELECT 'A' || i AS CODICE, (WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 "
        "FROM k WHERE j < 20000 + i - i) SELECT count(*) FROM k) AS NOME FROM n";
    const struct {
        int number;
        const char* name;
    } signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& row : signals) {
        SCOPED_TRACE(row.name);
        RunFolder own("app-stop");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", own.executable());
        own.prepare({}, "[Articoli]\r\nQuery=" + endless + "\r\nTabellaDestinazione=ARTICOLI\r\n");
        createArticoliArchive(own);

        const std::string json = own.temp.file("run.json");
        Child child(own.executable(), {"--summary", json}, {{}, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(child.waitForOutput("Importo ARTICOLI: ", 20)) << child.outputSoFar();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto told = std::chrono::steady_clock::now();
        child.sendSignal(row.number);
        const auto run = child.wait();

        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        expectStoppedBy(row.name, run, told);
        EXPECT_EQ(archiveArticoli(own.archive()), "");
        // The summary file says the same as the text summary, once.
        EXPECT_EQ(
            runChild("/usr/bin/python3", {"-c",
                                          "import json, sys; d = json.load(open(sys.argv[1])); "
                                          "print(d['result'], d['error'])",
                                          json})
                .out,
            std::string("stopped Run stopped by signal ") + row.name + "\n");
    }
}

// The same while the source server runs one long statement: it is cancelled on the server.
TEST_F(UnattendedRun, AStopSignalCancelsALongSourceQueryOnTheServer) {
    std::string port;
    CORVANE_REQUIRE_POSTGRES(port);
    // Told apart from other runs' sleeps on the same cluster.
    const std::string marker = "corvane_stop_" + std::to_string(getpid());
    RunFolder own("app-stop-pg");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", own.executable());
    own.prepare(postgresSource,
                "[Articoli]\r\nQuery=SELECT '" + marker +
                    "' AS CODICE, pg_sleep(120)::text AS NOME\r\nTabellaDestinazione=ARTICOLI\r\n");
    own.createArchive({"CREATE TABLE ARTICOLI (CODICE VARCHAR(40), NOME VARCHAR(20))"});
    const auto running = [&] {
        return readPostgres(
            "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE '%" +
            marker + "%' AND pid <> pg_backend_pid()");
    };

    Child child(own.executable(), {}, {{"PGPORT=" + port}, TIME_LIMIT_SECONDS});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (running() != "1\n" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(running(), "1\n");
    const auto told = std::chrono::steady_clock::now();
    child.sendSignal(SIGTERM);
    const auto run = child.wait();

    ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    expectStoppedBy("SIGTERM", run, told);
    EXPECT_NE(run.out.find("Errore query: "), std::string::npos) << run.out;
    EXPECT_EQ(running(), "0\n");
    EXPECT_EQ(archiveArticoli(own.archive()), "");
}

// The same while the archive runs one long statement (a trigger that takes minutes): the
// statement is cancelled in the engine and the copy rolled back.
TEST_F(UnattendedRun, AStopSignalCancelsALongArchiveStatement) {
    prepare();
    folder.createArchive(
        {"CREATE TABLE ARTICOLI (CODICE VARCHAR(10) PRIMARY KEY, NOME VARCHAR(20))",
         "CREATE TRIGGER ARTICOLI_LENTO FOR ARTICOLI BEFORE INSERT AS DECLARE I BIGINT = 0; "
         "BEGIN WHILE (I < 4000000000) DO I = I + 1; END"});

    Child child(folder.executable(), {}, {{}, TIME_LIMIT_SECONDS});
    ASSERT_TRUE(child.waitForOutput("Importo ARTICOLI: ", 20)) << child.outputSoFar();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto told = std::chrono::steady_clock::now();
    child.sendSignal(SIGTERM);
    const auto run = child.wait();

    ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    expectStoppedBy("SIGTERM", run, told);
    EXPECT_NE(run.out.find("operation was cancelled"), std::string::npos) << run.out;
    EXPECT_EQ(archiveArticoli(folder.archive()), "");
}

// An archive server that takes the connection and never answers: the run waits the configured
// time, once, and says which server failed it.
TEST_F(UnattendedRun, AnArchiveServerThatNeverAnswersIsGivenUpAndNamed) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string server = "127.0.0.1/" + std::to_string(ntohs(address.sin_port));

    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.writeParameters({{"DBFIREBIRD_TIMEOUT", "2"}});
    folder.createUserDatabase(server + ":/tmp/corvane-silent/archivio.fdb");
    folder.createSource();

    const auto start = std::chrono::steady_clock::now();
    const auto run = runChild(folder.executable(), {}, {{}, TIME_LIMIT_SECONDS});
    close(listener);
    ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The Firebird server " + server + " did not answer within 2 seconds\n"),
              std::string::npos)
        << run.err;
}

// A run killed at any moment of the archive's first creation leaves nothing that traps the
// next run: that one creates (or finds) a whole archive and does its job.
TEST_F(UnattendedRun, AKillDuringTheFirstCreationLeavesNoTrap) {
    for (const int delay : {20, 60, 120, 200, 300}) {
        SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
        RunFolder own("app-killed");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", own.executable());
        own.prepare();
        // A process killed inside the engine can leave its lock files held: the runs of this
        // case keep theirs in a folder of their own, never in the shared one.
        const ChildOptions ownLock{{"FIREBIRD_LOCK=" + own.temp.file("lock")}, TIME_LIMIT_SECONDS};
        {
            Child child(own.executable(), {}, ownLock);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            child.sendSignal(SIGKILL);
            child.wait();
        }
        const auto run = runChild(own.executable(), {}, ownLock);
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.err.find("Non trovato dati.ini"), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::exists(own.archive()));
        EXPECT_FALSE(std::filesystem::exists(own.temp.file("dati.ini")));
    }
}

// An archive path that is no database, or a loop of symbolic links, ends the run with a message
// that names it; the server is asked (headless: nobody answers, no dialog answer is written
// anywhere), and the last word names the file and both attempts' reasons.
TEST_F(UnattendedRun, AnArchivePathThatIsNoDatabaseIsNamed) {
    const struct {
        const char* label;
        const char* archive;
        std::string message;
    } cases[] = {
        {"text file", "testo.fdb", " exists but cannot be opened: I/O error during \"read\""},
        {"loop of symbolic links", "uno.fdb",
         " cannot be reached: Too many levels of symbolic links\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        RunFolder own("app-not-a-database");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", own.executable());
        own.writeParameters();
        own.createUserDatabase(own.temp.file(row.archive));
        own.createSource();
        own.temp.write("testo.fdb", "not a database\n");
        std::filesystem::create_symlink(own.temp.file("due.fdb"), own.temp.file("uno.fdb"));
        std::filesystem::create_symlink(own.temp.file("uno.fdb"), own.temp.file("due.fdb"));

        const auto run = runChild(own.executable(), {}, {{}, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("The archive " + own.temp.file(row.archive) + row.message),
                  std::string::npos)
            << run.err;
        std::string reason = row.message;
        if (reason.back() == '\n') {
            reason.pop_back();
        }
        EXPECT_NE(run.err.find("The archive " + own.temp.file(row.archive) +
                               " could not be opened: directly, it" + reason),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("; through a server, none is named (\"Nome Server\" in dati.ini) "
                               "and none was given\n"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(own.temp.file("dati.ini")));
        EXPECT_EQ(TempDir::read(own.temp.file("testo.fdb")), "not a database\n");
    }
}

// An archive held by another program on the embedded engine (an isql session): the run waits a
// few seconds for it; one that is let go in time is copied into, one that is not is said to be
// held before the server is asked (headless: nobody answers), and the run ends with a message
// naming the file.
TEST_F(UnattendedRun, AnArchiveHeldByAnotherProcessIsWaitedForOrNamed) {
    const struct {
        const char* label;
        int heldSeconds;
        int status;
        std::string rows;
    } cases[] = {
        {"let go after 3 seconds", 3, 0, "A1 Vite\nA2 Dado\n"},
        {"held longer than the wait", 25, 1, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        RunFolder own("app-held");
        // A local server that cannot answer must not hold the run long.
        prepareArticoli(own, QUERY_ARTICOLI, {{"DBFIREBIRD_TIMEOUT", "2"}});
        createArticoliArchive(own);
        Child holder("/bin/bash",
                     {"-c", "(echo \"CONNECT '" + own.archive() +
                                "' USER 'SYSDBA' PASSWORD 'masterkey';\"; sleep " +
                                std::to_string(row.heldSeconds) + ") | isql-fb -q"},
                     {{}, TIME_LIMIT_SECONDS});
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));

        const auto start = std::chrono::steady_clock::now();
        const auto run = runChild(own.executable(), {}, {{}, TIME_LIMIT_SECONDS});
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(run.status, row.status) << run.out << run.err;
        const auto held =
            run.err.find("The archive " + own.archive() + " is held by another process (");
        if (row.status != 0) {
            EXPECT_NE(held, std::string::npos) << run.err;
            EXPECT_LT(held, run.err.find("Non trovato dati.ini")) << run.err;
            EXPECT_NE(run.err.find("The archive " + own.archive() +
                                   " could not be opened: directly, it is held by another "
                                   "process ("),
                      std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(run.err.find("Non trovato dati.ini"), std::string::npos) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(own.temp.file("dati.ini")));
        holder.wait();
        EXPECT_EQ(archiveArticoli(own.archive()), row.rows);
    }
}

// Two runs of one site started together: the second waits for the first and then finds its
// rows there; nothing is copied twice.
TEST_F(UnattendedRun, TwoRunsStartedTogetherCopyOnce) {
    // A local server that cannot answer must not hold the second run long.
    prepare(QUERY_ARTICOLI, {{"DBFIREBIRD_TIMEOUT", "2"}});
    createArchive();
    Child first(folder.executable(), {}, {{}, TIME_LIMIT_SECONDS});
    Child second(folder.executable(), {}, {{}, TIME_LIMIT_SECONDS});
    const auto one = first.wait();
    const auto two = second.wait();
    for (const auto* run : {&one, &two}) {
        ASSERT_TRUE(run->exited) << "signal " << run->signal << "\n" << run->err;
        if (run->status != 0) {
            EXPECT_NE(run->err.find("is held by another process"), std::string::npos) << run->err;
        }
    }
    EXPECT_TRUE(one.status == 0 || two.status == 0) << one.err << two.err;
    EXPECT_EQ(archiveArticoli(folder.archive()), "A1 Vite\nA2 Dado\n");
}

}  // namespace
}  // namespace corvane::test
