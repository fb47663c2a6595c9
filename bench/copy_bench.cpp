// How fast the table copier moves rows from an ODBC source into an embedded Firebird archive,
// against the floor: the same rows inserted by one prepared statement in one transaction
// straight through the Firebird OO API with a fixed message buffer.
//
//   copy_bench [rows] [all|copier|raw|source] [sync|async]
//
// "source" only reads the rows through the source layer, as the copier does, to show how much
// of the copier's time is the reading.
// "sync" keeps the archive's forced writes (the engine's default: every page write waits for the
// disk, which then dominates both figures); "async" (the default) turns them off with gfix so
// that the figures show the work of the code rather than of the disk.
//
// Each phase runs in a process of its own and reports its time, rows per second and the peak
// resident memory (VmHWM) it reached; compare two row counts to see whether the peak grows.

#include <firebird/Interface.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "jobs/TableCopier.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const tableColumns =
    " (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(20), LABEL VARCHAR(40), QTY INTEGER, "
    "PRICE DOUBLE PRECISION, STAMP TIMESTAMP)";

class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/copy_bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        folder = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Lets each phase report its own peak rather than the largest so far.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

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
        "COMMIT;\n";
    std::fwrite(script.data(), 1, script.size(), pipe);
    if (pclose(pipe) != 0) {
        throw std::runtime_error("sqlite3 failed to fill " + path);
    }
}

corvane::fb::AttachmentOptions sysdba() {
    corvane::fb::AttachmentOptions options;
    options.user = "SYSDBA";
    options.password = "masterkey";
    return options;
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
void makeArchive(corvane::fb::Database& database, const std::string& path,
                 const std::string& table) {
    database.create(path, sysdba());
    runOn(database, "CREATE TABLE " + table + tableColumns);
    database.disconnect();
    if (asyncWrites &&
        std::system(
            ("gfix -write async '" + path + "' -user SYSDBA -password masterkey").c_str()) != 0) {
        throw std::runtime_error("gfix could not turn off forced writes on " + path);
    }
}

long countRows(corvane::fb::Database& database, const std::string& table) {
    corvane::fb::Transaction transaction(database);
    corvane::fb::Statement statement(database, transaction);
    statement.prepare("SELECT COUNT(*) AS N FROM " + table);
    statement.execute();
    return statement.fetch() ? statement.getInt("N") : 0;
}

struct Figures {
    double seconds = 0;
    long peak = 0;
};

Figures runCopier(const Folder& folder, const std::string& sourcePath, long rows) {
    corvane::fb::Database archive;
    makeArchive(archive, folder.file("copier.fdb"), "DEST");
    archive.connect(folder.file("copier.fdb"), sysdba());
    corvane::source::Connection source;
    source.open({"SQLite3", "", sourcePath, "", "", ""});
    std::vector<std::string> memo;
    corvane::jobs::TableCopier copier(archive,
                                      [&memo](std::string_view line) { memo.emplace_back(line); });

    resetPeak();
    const auto start = Clock::now();
    corvane::jobs::CopyCounts counts;
    {
        corvane::source::Query query(source);
        query.open("SELECT ID, CODE, LABEL, QTY, PRICE, STAMP FROM src ORDER BY ID");
        counts = copier.copy(query, "DEST");
    }
    Figures figures{std::chrono::duration<double>(Clock::now() - start).count(), peakKiB()};
    if (countRows(archive, "DEST") != rows || counts.inserted != static_cast<std::size_t>(rows)) {
        throw std::runtime_error("the copier did not write every row");
    }
    return figures;
}

Figures runSource(const std::string& sourcePath, long rows) {
    corvane::source::Connection connection;
    connection.open({"SQLite3", "", sourcePath, "", "", ""});
    resetPeak();
    const auto start = Clock::now();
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
    Figures figures{std::chrono::duration<double>(Clock::now() - start).count(), peakKiB()};
    if (read != rows || bytes == 0) {
        throw std::runtime_error("the source did not give every row");
    }
    return figures;
}

// The floor: no source, no names, no conversions beyond what the message needs.
class RawInsert {
public:
    explicit RawInsert(const std::string& path)
        : master(Firebird::fb_get_master_interface()), status(master->getStatus()) {
        util = master->getUtilInterface();
        provider = master->getDispatcher();
        dpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_password, "masterkey");
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        attachment = provider->attachDatabase(&status, path.c_str(), dpb->getBufferLength(&status),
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

Figures runRaw(const Folder& folder, long rows) {
    const std::string path = folder.file("raw.fdb");
    {
        corvane::fb::Database database;
        makeArchive(database, path, "RAW");
    }
    Figures figures;
    {
        RawInsert raw(path);
        resetPeak();
        const auto start = Clock::now();
        raw.insert(rows);
        figures = {std::chrono::duration<double>(Clock::now() - start).count(), peakKiB()};
    }
    corvane::fb::Database database;
    database.connect(path, sysdba());
    if (countRows(database, "RAW") != rows) {
        throw std::runtime_error("the raw loop did not write every row");
    }
    return figures;
}

void report(const char* name, long rows, const Figures& figures) {
    std::printf("%-7s %9ld rows  %8.3f s  %10.0f rows/s  peak %7ld KiB\n", name, rows,
                figures.seconds, static_cast<double>(rows) / figures.seconds, figures.peak);
}

// Runs one phase in a child process, so that its peak memory is its own and the engine starts
// cold for each; the child sends its figures back through a pipe.
Figures inChild(const std::function<Figures()>& phase) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        close(channel[0]);
        int status = 1;
        try {
            const Figures figures = phase();
            status = write(channel[1], &figures, sizeof figures) == sizeof figures ? 0 : 1;
        } catch (const Firebird::FbException& error) {
            char text[1024];
            Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(
                text, sizeof text, error.getStatus());
            std::cerr << "copy_bench: " << text << "\n";
        } catch (const std::exception& error) {
            std::cerr << "copy_bench: " << error.what() << "\n";
        }
        _exit(status);
    }
    close(channel[1]);
    Figures figures;
    const bool received = read(channel[0], &figures, sizeof figures) == sizeof figures;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("a benchmark phase failed");
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const long rows = argc > 1 ? std::stol(argv[1]) : 100000;
        const std::string mode = argc > 2 ? argv[2] : "all";
        asyncWrites = !(argc > 3 && std::string(argv[3]) == "sync");
        Folder folder;
        const std::string sourcePath = folder.file("source.db");
        makeSource(sourcePath, rows);

        const bool all = mode == "all";
        Figures source;
        Figures copier;
        Figures raw;
        if (all || mode == "source") {
            source = inChild([&] { return runSource(sourcePath, rows); });
            report("source", rows, source);
        }
        if (all || mode == "copier") {
            copier = inChild([&] { return runCopier(folder, sourcePath, rows); });
            report("copier", rows, copier);
        }
        if (all || mode == "raw") {
            raw = inChild([&] { return runRaw(folder, rows); });
            report("raw", rows, raw);
        }
        if (all) {
            std::printf("ratio   copier / raw = %.2f   (copier - source) / raw = %.2f\n",
                        copier.seconds / raw.seconds,
                        (copier.seconds - source.seconds) / raw.seconds);
            // The source driver may hold the whole result in memory (SQLite3's does); what the
            // copier adds on top of the reading is its own.
            std::printf("peak    copier - source = %ld KiB\n", copier.peak - source.peak);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "copy_bench: " << error.what() << "\n";
    }
    return 1;
}
