// How fast the table copier moves rows from an ODBC source into a Firebird archive, embedded
// or through a server, against the floor: the same rows inserted by one prepared statement per
// row in one transaction straight through the Firebird OO API with a fixed message buffer.
//
//   copy_bench [rows] [options]
//     --server NAME     the archive on the Firebird server NAME ("localhost", "host/3051")
//                       rather than on the embedded engine; the SYSDBA password comes from
//                       CORVANE_FB_SERVER_PASSWORD, else from the server's password file
//                       (/etc/firebird/3.0/SYSDBA.password), and the databases go into
//                       --server-dir (default CORVANE_FB_SERVER_DIR, else /tmp), a folder of
//                       this machine that the server can write in
//     --phase P         all (default), source, copier, raw; or one of the nightly reruns
//                       that keep up with a source, run only when named:
//                       incremental  the table holds [rows], the source 1% more: today's full
//                                    rerun (every row read, the held ones skipped) against the
//                                    rerun with Incrementale=ID (only the rows past the
//                                    archive's largest ID read, the value bound as :ULTIMO),
//                                    the largest ID found by a scan, then by a descending index
//                       update       Aggiorna=1 on [rows]: the table holds them and the source
//                                    changed 1% of them, against today's rerun that skips them
//                                    all; then Aggiorna=1 again with nothing changed (no record
//                                    written: the sum of the rows' record versions is checked);
//                                    then Aggiorna=1 into an empty table against today's copy
//     --block N         the most rows per request (default: the copier's own; the header
//                       shows how many the copier sends for the six columns of the table)
//     --sync            keep forced writes
//     --progress        the copier reports its progress after every block, as a run does,
//                       to a desktop that keeps the last text
//
// "source" only reads the rows through the source layer, as the copier does, to show how much
// of the copier's time is the reading. "copier" copies them into an empty table, then copies
// them again into the same table (the rerun: every row is already there and is skipped).
// "raw" is the per-row loop on the same kind of archive and, on a server, on the embedded
// engine too.
// Forced writes are turned off with gfix unless --sync is given: every page write would wait
// for the disk, which would then dominate every figure.
//
// Each phase runs in a process of its own and reports its time, rows per second, its processor
// time, the processor time of a server of this machine meanwhile (the process named
// "firebird"; other clients' work counts too, so run it on a quiet server) and the peak
// resident memory (VmHWM) it reached; compare two row counts to see whether the peak grows.

#include <firebird/Interface.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Measure.h"
#include "ServerArchive.h"
#include "jobs/BlockInsert.h"
#include "jobs/IncrementalQuery.h"
#include "jobs/ProgressMeter.h"
#include "jobs/TableCopier.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"
#include "platform/ui/Desktop.h"

namespace {

using corvane::bench::ArchiveKind;
using corvane::bench::serverPassword;

using corvane::bench::Figures;
using corvane::bench::Folder;
using corvane::bench::Stopwatch;

const char* const tableColumns =
    " (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(20), LABEL VARCHAR(40), QTY INTEGER, "
    "PRICE DOUBLE PRECISION, STAMP TIMESTAMP)";

void makeSource(const std::string& path, long rows) {
    const std::string command = "sqlite3 -bail '" + path + "'";
    FILE* pipe = popen(command.c_str(), "w");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run sqlite3");
    }
    const std::string script =
        "CREATE TABLE src (ID INTEGER PRIMARY KEY, CODE VARCHAR(20), LABEL VARCHAR(40), "
        "QTY INTEGER, PRICE DOUBLE, STAMP TIMESTAMP);\n"
        "BEGIN;\n"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO src SELECT i, 'C' || i, 'Articolo ' || i, i % 1000, i * 0.25, "
        "'2024-03-05 10:20:30' FROM c;\n"
        // The same rows as a source that changed 1% of them since.
        "CREATE TABLE changed (ID INTEGER PRIMARY KEY, CODE VARCHAR(20), LABEL VARCHAR(40), "
        "QTY INTEGER, PRICE DOUBLE, STAMP TIMESTAMP);\n"
        "INSERT INTO changed SELECT * FROM src;\n"
        "UPDATE changed SET LABEL = LABEL || ' nuovo' WHERE ID % 100 = 0;\n"
        "COMMIT;\n";
    std::fwrite(script.data(), 1, script.size(), pipe);
    if (pclose(pipe) != 0) {
        throw std::runtime_error("sqlite3 failed to fill " + path);
    }
}

void runOn(corvane::fb::Database& database, const std::string& sql) {
    corvane::fb::Transaction transaction(database);
    corvane::fb::Statement statement(database, transaction);
    statement.prepare(sql);
    statement.execute();
    transaction.commit();
}

bool asyncWrites = true;

// Creates an archive holding one empty table and leaves it disconnected.
void makeArchive(const ArchiveKind& kind, const std::string& path, const std::string& table) {
    corvane::fb::Database database;
    database.create(kind.name(path), kind.options());
    runOn(database, "CREATE TABLE " + table + tableColumns);
    database.disconnect();
    if (asyncWrites && std::system(("gfix -write async '" + kind.name(path) +
                                    "' -user SYSDBA -password '" + kind.password + "'")
                                       .c_str()) != 0) {
        throw std::runtime_error("gfix could not turn off forced writes on " + path);
    }
}

long countRows(corvane::fb::Database& database, const std::string& table) {
    corvane::fb::Transaction transaction(database);
    corvane::fb::Statement statement(database, transaction);
    statement.prepare("SELECT COUNT(*) AS N FROM " + table);
    statement.execute();
    return statement.fetch() ? statement.asInteger("N") : 0;
}

// The first copy into an empty table, then the rerun over the same rows, all present by then.
struct CopierFigures {
    Figures first;
    Figures rerun;
};

// Keeps the last progress text, as a terminal shows only the last line.
class ProgressDesktop : public corvane::ui::Desktop {
public:
    void appendMemoLine(const std::string&) override {}
    void showMessage(const std::string&) override {}
    void showError(const std::string&) override {}
    void showApplicationError(const std::string&) override {}
    void showDialog(corvane::ui::DialogForm&) override {}
    void showProgress(const std::string& text) override { last = text; }
    std::string last;
};

CopierFigures runCopier(const ArchiveKind& kind, const Folder& folder,
                        const std::string& sourcePath, long rows, std::size_t rowsPerBlock,
                        bool progress) {
    const std::string path = folder.file("copier.fdb");
    makeArchive(kind, path, "DEST");
    corvane::fb::Database archive;
    archive.connect(kind.name(path), kind.options());
    corvane::source::Connection source;
    source.open({"SQLite3", "", sourcePath, "", "", ""});
    std::vector<std::string> memo;
    corvane::jobs::TableCopier copier(
        archive, [&memo](std::string_view line) { memo.emplace_back(line); }, rowsPerBlock);
    ProgressDesktop desktop;

    const auto copy = [&](const corvane::jobs::CopyCounts& expected) {
        corvane::jobs::ProgressMeter meter(desktop, "DEST");
        if (progress) {
            copier.setProgress([&meter](const corvane::jobs::CopyCounts& counts) {
                meter.update(counts.read, counts.inserted, counts.skipped);
            });
        }
        const Stopwatch stopwatch(kind.serverProcess);
        corvane::jobs::CopyCounts counts;
        {
            corvane::source::Query query(source);
            query.open("SELECT ID, CODE, LABEL, QTY, PRICE, STAMP FROM src ORDER BY ID");
            counts = copier.copy(query, "DEST");
        }
        const Figures figures = stopwatch.stop();
        if (counts != expected || countRows(archive, "DEST") != rows) {
            throw std::runtime_error("the copier did not write every row once");
        }
        return figures;
    };
    const auto all = static_cast<std::size_t>(rows);
    CopierFigures figures;
    figures.first = copy({all, all, 0});
    figures.rerun = copy({all, 0, all});
    return figures;
}

Figures runSource(const std::string& sourcePath, long rows) {
    corvane::source::Connection connection;
    connection.open({"SQLite3", "", sourcePath, "", "", ""});
    const Stopwatch stopwatch;
    long read = 0;
    std::size_t bytes = 0;
    {
        corvane::source::Query query(connection);
        query.open("SELECT ID, CODE, LABEL, QTY, PRICE, STAMP FROM src ORDER BY ID");
        double sum = 0;
        while (!query.eof()) {
            sum += query.asInteger(0);
            bytes += query.asString(1).size() + query.asString(2).size();
            sum += query.asInteger(3) + query.asFloat(4) + query.asDateTime(5);
            ++read;
            query.next();
        }
        bytes += sum > 0 ? 0 : 1;
    }
    const Figures figures = stopwatch.stop();
    if (read != rows || bytes == 0) {
        throw std::runtime_error("the source did not give every row");
    }
    return figures;
}

// The floor: no source, no names, no conversions beyond what the message needs.
class RawInsert {
public:
    RawInsert(const std::string& name, const std::string& password)
        : master(corvane::fb::master()), status(master->getStatus()) {
        util = master->getUtilInterface();
        provider = master->getDispatcher();
        dpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_password, password.c_str());
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        attachment = provider->attachDatabase(&status, name.c_str(), dpb->getBufferLength(&status),
                                              dpb->getBuffer(&status));
    }
    ~RawInsert() {
        Firebird::CheckStatusWrapper quiet(master->getStatus());
        // Best effort on the way out; the figures are already taken.
        if (statement != nullptr) {
            statement->free(&quiet);
        }
        if (metadata != nullptr) {
            metadata->release();
        }
        if (transaction != nullptr) {
            transaction->rollback(&quiet);
        }
        if (attachment != nullptr) {
            attachment->detach(&quiet);
        }
        if (dpb != nullptr) {
            dpb->dispose();
        }
        provider->release();
        quiet.dispose();
        status.dispose();
    }
    RawInsert(const RawInsert&) = delete;
    RawInsert& operator=(const RawInsert&) = delete;

    void insert(long rows) {
        transaction = attachment->startTransaction(&status, 0, nullptr);
        statement = attachment->prepare(
            &status, transaction, 0,
            "INSERT INTO RAW (ID, CODE, LABEL, QTY, PRICE, STAMP) VALUES (?, ?, ?, ?, ?, ?)", 3,
            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        metadata = statement->getInputMetadata(&status);
        std::vector<unsigned char> message(metadata->getMessageLength(&status));
        unsigned offsets[6];
        for (unsigned i = 0; i < 6; ++i) {
            offsets[i] = metadata->getOffset(&status, i);
            std::memset(&message[metadata->getNullOffset(&status, i)], 0, sizeof(short));
        }
        ISC_TIMESTAMP stamp{util->encodeDate(2024, 3, 5), util->encodeTime(10, 20, 30, 0)};
        std::memcpy(&message[offsets[5]], &stamp, sizeof stamp);
        for (long row = 1; row <= rows; ++row) {
            const auto id = static_cast<ISC_LONG>(row);
            std::memcpy(&message[offsets[0]], &id, sizeof id);
            putText(&message[offsets[1]], "C", row);
            putText(&message[offsets[2]], "Articolo ", row);
            const auto quantity = static_cast<ISC_LONG>(row % 1000);
            std::memcpy(&message[offsets[3]], &quantity, sizeof quantity);
            const double price = static_cast<double>(row) * 0.25;
            std::memcpy(&message[offsets[4]], &price, sizeof price);
            statement->execute(&status, transaction, metadata, message.data(), nullptr, nullptr);
        }
        transaction->commit(&status);
        transaction = nullptr;
    }

private:
    // A VARCHAR in a message: a 16-bit length, then the bytes.
    static void putText(unsigned char* at, const char* prefix, long number) {
        char text[64];
        const std::size_t prefixLength = std::strlen(prefix);
        std::memcpy(text, prefix, prefixLength);
        const auto end = std::to_chars(text + prefixLength, text + sizeof text, number).ptr;
        const auto length = static_cast<unsigned short>(end - text);
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, text, length);
    }

    Firebird::IMaster* master;
    Firebird::ThrowStatusWrapper status;
    Firebird::IUtil* util = nullptr;
    Firebird::IProvider* provider = nullptr;
    Firebird::IXpbBuilder* dpb = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* metadata = nullptr;
};

Figures runRaw(const ArchiveKind& kind, const Folder& folder, long rows) {
    const std::string path = folder.file("raw.fdb");
    makeArchive(kind, path, "RAW");
    Figures figures;
    {
        try {
            RawInsert raw(kind.name(path), kind.password);
            const Stopwatch stopwatch(kind.serverProcess);
            raw.insert(rows);
            figures = stopwatch.stop();
        } catch (const Firebird::FbException& error) {
            char text[1024];
            corvane::fb::master()->getUtilInterface()->formatStatus(text, sizeof text,
                                                                    error.getStatus());
            throw std::runtime_error(text);
        }
    }
    corvane::fb::Database database;
    database.connect(kind.name(path), kind.options());
    if (countRows(database, "RAW") != rows) {
        throw std::runtime_error("the raw loop did not write every row");
    }
    return figures;
}

const char* const sourceColumns = "SELECT ID, CODE, LABEL, QTY, PRICE, STAMP FROM ";

// The copier's copy of `sql` into DEST, in the caller's `transaction`.
corvane::jobs::CopyCounts copyInto(corvane::fb::Database& archive,
                                   corvane::source::Connection& source, const std::string& sql,
                                   corvane::fb::Transaction& transaction) {
    corvane::jobs::TableCopier copier(archive, [](std::string_view) {});
    corvane::source::Query query(source);
    query.open(sql);
    return copier.copy(query, "DEST", transaction);
}

void expect(bool holds, const char* what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

// Today's full rerun of a table that holds `rows` rows of a source with 1% more, against the
// rerun with Incrementale=ID. Both leave the archive as they found it.
struct IncrementalFigures {
    Figures full;
    Figures incremental;
    Figures indexed;
};

IncrementalFigures runIncremental(const ArchiveKind& kind, const Folder& folder,
                                  const std::string& sourcePath, long rows) {
    const std::string path = folder.file("incremental.fdb");
    makeArchive(kind, path, "DEST");
    corvane::fb::Database archive;
    archive.connect(kind.name(path), kind.options());
    corvane::source::Connection source;
    source.open({"SQLite3", "", sourcePath, "", "", ""});
    const std::string all = std::string(sourceColumns) + "src ORDER BY ID";
    {
        corvane::fb::Transaction fill(archive);
        copyInto(
            archive, source,
            std::string(sourceColumns) + "src WHERE ID <= " + std::to_string(rows) + " ORDER BY ID",
            fill);
        fill.commit();
    }
    const auto held = static_cast<std::size_t>(rows);
    const std::size_t added = static_cast<std::size_t>(rows / 100);
    IncrementalFigures figures;
    {
        corvane::fb::Transaction transaction(archive);
        const Stopwatch stopwatch(kind.serverProcess);
        const auto counts = copyInto(archive, source, all, transaction);
        figures.full = stopwatch.stop();  // the rollback is not timed
        expect(counts.read == held + added && counts.skipped == held && counts.inserted == added,
               "the full rerun did not skip the held rows and add the new ones");
        transaction.rollback();
    }
    // The incremental rerun; `keep` commits its rows, otherwise they are rolled back (neither
    // is timed).
    const auto incremental = [&](bool keep) {
        corvane::fb::Transaction transaction(archive);
        const Stopwatch stopwatch(kind.serverProcess);
        const corvane::jobs::IncrementalQuery request = corvane::jobs::incrementalQuery(
            archive, "bench", std::string(sourceColumns) + "src WHERE ID > :ULTIMO ORDER BY ID",
            "DEST", "ID");
        corvane::jobs::TableCopier copier(archive, [](std::string_view) {});
        corvane::source::Query query(source);
        query.open(request.sql, request.parameters);
        const auto counts = copier.copy(query, "DEST", transaction);
        const Figures figures = stopwatch.stop();
        expect(counts.read == added && counts.inserted == added,
               "the incremental rerun did not read only the new rows");
        if (keep) {
            transaction.commit();
        } else {
            transaction.rollback();
        }
        return figures;
    };
    // The largest ID read by a scan of the table (the primary key's index is an ascending one),
    // then from a descending index.
    figures.incremental = incremental(false);
    runOn(archive, "CREATE DESCENDING INDEX DEST_ID_DESCENDING ON DEST (ID)");
    figures.indexed = incremental(true);
    expect(countRows(archive, "DEST") == rows + rows / 100, "the archive lacks rows");
    return figures;
}

// Aggiorna=1 against today's copy: on a table that holds the rows, with 1% changed and with
// nothing changed, and on an empty one.
struct UpdateFigures {
    Figures skippingRerun;
    Figures updateChanged;
    Figures updateUnchanged;
    Figures insertCopy;
    Figures updateNew;
};

std::string recordVersions(corvane::fb::Database& archive) {
    corvane::fb::Transaction transaction(archive);
    corvane::fb::Statement statement(archive, transaction);
    statement.prepare("SELECT CAST(SUM(RDB$RECORD_VERSION) AS VARCHAR(30)) AS V FROM DEST");
    statement.execute();
    return statement.fetch() ? statement.asString("V") : "";
}

UpdateFigures runUpdate(const ArchiveKind& kind, const Folder& folder,
                        const std::string& sourcePath, long rows) {
    corvane::source::Connection source;
    source.open({"SQLite3", "", sourcePath, "", "", ""});
    const std::string original = std::string(sourceColumns) + "src ORDER BY ID";
    const std::string changed = std::string(sourceColumns) + "changed ORDER BY ID";
    const auto count = static_cast<std::size_t>(rows);
    const auto update = [&](corvane::fb::Database& archive, const std::string& sql) {
        corvane::jobs::TableCopier updater(archive, [](std::string_view) {});
        corvane::source::Query query(source);
        query.open(sql);
        return updater.update(query, "DEST");
    };
    UpdateFigures figures;
    {
        const std::string path = folder.file("update.fdb");
        makeArchive(kind, path, "DEST");
        corvane::fb::Database archive;
        archive.connect(kind.name(path), kind.options());
        {
            corvane::fb::Transaction fill(archive);
            copyInto(archive, source, original, fill);
            fill.commit();
        }
        {
            corvane::fb::Transaction transaction(archive);
            const Stopwatch stopwatch(kind.serverProcess);
            const auto counts = copyInto(archive, source, changed, transaction);
            transaction.commit();
            figures.skippingRerun = stopwatch.stop();
            expect(counts.skipped == count, "the rerun did not skip every row");
        }
        {
            const Stopwatch stopwatch(kind.serverProcess);
            const auto counts = update(archive, changed);
            figures.updateChanged = stopwatch.stop();
            expect(counts.updated == count / 100 && counts.unchanged == count - count / 100,
                   "Aggiorna did not update the changed rows only");
        }
        const std::string before = recordVersions(archive);
        {
            const Stopwatch stopwatch(kind.serverProcess);
            const auto counts = update(archive, changed);
            figures.updateUnchanged = stopwatch.stop();
            expect(counts.unchanged == count, "Aggiorna changed rows that had not changed");
        }
        expect(recordVersions(archive) == before, "Aggiorna wrote rows that had not changed");
    }
    {
        const std::string path = folder.file("insert.fdb");
        makeArchive(kind, path, "DEST");
        corvane::fb::Database archive;
        archive.connect(kind.name(path), kind.options());
        corvane::jobs::TableCopier copier(archive, [](std::string_view) {});
        const Stopwatch stopwatch(kind.serverProcess);
        corvane::source::Query query(source);
        query.open(original);
        const auto counts = copier.copy(query, "DEST");
        figures.insertCopy = stopwatch.stop();
        expect(counts.inserted == count, "the copy did not add every row");
    }
    {
        const std::string path = folder.file("update-new.fdb");
        makeArchive(kind, path, "DEST");
        corvane::fb::Database archive;
        archive.connect(kind.name(path), kind.options());
        const Stopwatch stopwatch(kind.serverProcess);
        const auto counts = update(archive, original);
        figures.updateNew = stopwatch.stop();
        expect(counts.inserted == count, "Aggiorna did not add every row");
    }
    return figures;
}

void report(const char* name, long rows, const Figures& figures) {
    std::printf(
        "%-12s %9ld rows  %7.3f s  %8.0f rows/s  cpu %6.3f s  server cpu %6.3f s  peak %6ld KiB\n",
        name, rows, figures.seconds, static_cast<double>(rows) / figures.seconds, figures.cpu,
        figures.serverCpu, figures.peak);
    std::fflush(stdout);
}

struct Options {
    long rows = 100000;
    ArchiveKind kind;
    std::string serverDir;
    std::string phase = "all";
    std::size_t rowsPerBlock = corvane::jobs::TableCopier::defaultRowsPerBlock;
    bool progress = false;
};

const char* const usage =
    "usage: copy_bench [rows] [--server NAME] [--server-dir DIR] [--phase P] [--block N]\n"
    "                  [--sync] [--progress]\n"
    "The table copier against a raw per-row insert loop, on the embedded engine or through the\n"
    "Firebird server NAME (password CORVANE_FB_SERVER_PASSWORD, databases in --server-dir).\n"
    "P: all (default), source, copier, raw, incremental, update. --block N: rows per request;\n"
    "--sync keeps forced writes; --progress reports the copier's progress as a run does.\n";

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::runtime_error(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "--server") {
            options.kind.server = value();
        } else if (argument == "--server-dir") {
            options.serverDir = value();
        } else if (argument == "--phase") {
            options.phase = value();
        } else if (argument == "--block") {
            options.rowsPerBlock = std::stoul(value());
        } else if (argument == "--sync") {
            asyncWrites = false;
        } else if (argument == "--progress") {
            options.progress = true;
        } else if (!argument.empty() && argument[0] != '-') {
            options.rows = std::stol(argument);
        } else {
            throw std::runtime_error("unknown option " + argument);
        }
    }
    if (!options.kind.embedded()) {
        options.kind.password = serverPassword();
        const std::string& server = options.kind.server;
        if (server.rfind("localhost", 0) == 0 || server.rfind("127.0.0.1", 0) == 0) {
            options.kind.serverProcess = corvane::bench::processNamed("firebird");
        }
        if (options.serverDir.empty()) {
            const char* dir = std::getenv("CORVANE_FB_SERVER_DIR");
            options.serverDir = dir != nullptr ? dir : "/tmp";
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        const long rows = options.rows;
        Folder folder("copy_bench");
        const std::string sourcePath = folder.file("source.db");
        // The incremental rerun's source has 1% more rows than its table.
        makeSource(sourcePath, options.phase == "incremental" ? rows + rows / 100 : rows);
        // The archives of a server go where the server can write; embedded ones beside the source.
        std::unique_ptr<Folder> serverFolder;
        if (!options.kind.embedded()) {
            serverFolder = std::make_unique<Folder>("copy_bench", options.serverDir, true);
        }
        const Folder& archives = serverFolder ? *serverFolder : folder;
        const ArchiveKind embedded;

        const bool all = options.phase == "all";
        // The bench table: six columns, one key to ask by. The rows after the last full block go
        // in one shorter request.
        using corvane::jobs::BlockInsert;
        const std::size_t perRequest = BlockInsert::rowsPerBlock(
            options.rowsPerBlock, 6, 1,
            options.kind.embedded() ? BlockInsert::Engine::EMBEDDED : BlockInsert::Engine::SERVER);
        const auto count = static_cast<std::size_t>(rows);
        std::printf("archive: %s, rows per request: %zu, requests per copy: %zu\n",
                    options.kind.embedded() ? "embedded" : options.kind.server.c_str(), perRequest,
                    count / perRequest + (count % perRequest != 0 ? 1 : 0));
        Figures source;
        CopierFigures copier;
        Figures raw;
        Figures embeddedRaw;
        if (all || options.phase == "source") {
            source = corvane::bench::inChild<Figures>("copy_bench",
                                                      [&] { return runSource(sourcePath, rows); });
            report("source", rows, source);
        }
        if (all || options.phase == "copier") {
            copier = corvane::bench::inChild<CopierFigures>("copy_bench", [&] {
                return runCopier(options.kind, archives, sourcePath, rows, options.rowsPerBlock,
                                 options.progress);
            });
            report("copier", rows, copier.first);
            report("rerun", rows, copier.rerun);
        }
        if (all || options.phase == "raw") {
            raw = corvane::bench::inChild<Figures>(
                "copy_bench", [&] { return runRaw(options.kind, archives, rows); });
            report("raw", rows, raw);
            if (!options.kind.embedded()) {
                embeddedRaw = corvane::bench::inChild<Figures>(
                    "copy_bench", [&] { return runRaw(embedded, folder, rows); });
                report("embedded raw", rows, embeddedRaw);
            } else {
                embeddedRaw = raw;
            }
        }
        if (options.phase == "incremental") {
            const auto figures = corvane::bench::inChild<IncrementalFigures>("copy_bench", [&] {
                return runIncremental(options.kind, archives, sourcePath, rows);
            });
            report("full rerun", rows + rows / 100, figures.full);
            report("incremental", rows / 100, figures.incremental);
            report("incr. index", rows / 100, figures.indexed);
            std::printf(
                "ratio   incremental / full rerun = %.3f   with a descending index = %.3f\n",
                figures.incremental.seconds / figures.full.seconds,
                figures.indexed.seconds / figures.full.seconds);
        }
        if (options.phase == "update") {
            const auto figures = corvane::bench::inChild<UpdateFigures>(
                "copy_bench", [&] { return runUpdate(options.kind, archives, sourcePath, rows); });
            report("skip rerun", rows, figures.skippingRerun);
            report("update 1%", rows, figures.updateChanged);
            report("update none", rows, figures.updateUnchanged);
            report("copy new", rows, figures.insertCopy);
            report("update new", rows, figures.updateNew);
            std::printf(
                "ratio   update 1%% / skip rerun = %.2f   update none / skip rerun = %.2f   "
                "update new / copy new = %.2f\n",
                figures.updateChanged.seconds / figures.skippingRerun.seconds,
                figures.updateUnchanged.seconds / figures.skippingRerun.seconds,
                figures.updateNew.seconds / figures.insertCopy.seconds);
        }
        if (all) {
            std::printf(
                "ratio   copier / raw = %.2f   copier / embedded raw = %.2f   "
                "rerun / copier = %.2f\n",
                copier.first.seconds / raw.seconds, copier.first.seconds / embeddedRaw.seconds,
                copier.rerun.seconds / copier.first.seconds);
            // The source driver may hold the whole result in memory (SQLite3's does); what the
            // copier adds on top of the reading is its own.
            std::printf("peak    copier - source = %ld KiB\n", copier.first.peak - source.peak);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "copy_bench: " << error.what() << "\n";
    }
    return 1;
}
