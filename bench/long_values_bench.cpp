// How much memory and time the table copier takes for long values: rows of megabyte texts in an
// NTEXT column of a SQLite source (its driver declares the column 255 long), copied into a BLOB
// column of an archive on the embedded engine.
//
//   long_values_bench [rows] [megabytes]      200 rows of 5 MB unless told
//
// The copy runs in a process of its own and reports its time, its processor time and the peak
// resident memory (VmHWM) it reached. Compare two row counts: the rows read ahead of the writer
// are bounded by their bytes, so the peak should not grow with the rows.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "Measure.h"
#include "jobs/TableCopier.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"

namespace {

using corvane::bench::Figures;
using corvane::bench::Folder;
using corvane::bench::Stopwatch;

void makeSource(const std::string& path, long rows, long megabytes) {
    // hex() doubles the bytes of the random blob: each row's text differs from the others.
    const std::string script =
        "CREATE TABLE docs (ID INTEGER PRIMARY KEY, TESTO NTEXT);\n"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
        std::to_string(rows) + ") INSERT INTO docs SELECT i, hex(randomblob(" +
        std::to_string(megabytes * 512 * 1024) + ")) FROM c;\n";
    FILE* pipe = popen(("sqlite3 -bail '" + path + "'").c_str(), "w");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run sqlite3");
    }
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

void makeArchive(const std::string& path) {
    {
        corvane::fb::Database database;
        database.create(path, sysdba());
        corvane::fb::Transaction transaction(database);
        corvane::fb::Statement statement(database, transaction);
        statement.prepare(
            "CREATE TABLE DOCS (ID INTEGER NOT NULL PRIMARY KEY, TESTO BLOB SUB_TYPE BINARY)");
        statement.execute();
        transaction.commit();
    }
    // Every page write waiting for the disk would dominate the figures.
    if (std::system(
            ("gfix -write async '" + path + "' -user SYSDBA -password masterkey").c_str()) != 0) {
        throw std::runtime_error("gfix could not turn off forced writes on " + path);
    }
}

// The bytes that landed, summed by the archive itself.
long long landedBytes(corvane::fb::Database& archive) {
    corvane::fb::Transaction transaction(archive);
    corvane::fb::Statement statement(archive, transaction);
    statement.prepare("SELECT CAST(SUM(OCTET_LENGTH(TESTO)) AS BIGINT) AS N FROM DOCS");
    statement.execute();
    return statement.fetch() ? std::stoll(statement.asString("N")) : 0;
}

Figures copy(const std::string& sourcePath, const std::string& archivePath, long rows,
             long megabytes) {
    corvane::fb::Database archive;
    archive.connect(archivePath, sysdba());
    corvane::source::Connection source;
    source.open({"SQLite3", "", sourcePath, "", "", ""});
    std::vector<std::string> memo;
    corvane::jobs::TableCopier copier(archive,
                                      [&memo](std::string_view line) { memo.emplace_back(line); });
    const Stopwatch stopwatch;
    corvane::jobs::CopyCounts counts;
    {
        corvane::source::Query query(source);
        query.open("SELECT ID, TESTO FROM docs ORDER BY ID");
        counts = copier.copy(query, "DOCS");
    }
    const Figures figures = stopwatch.stop();
    const auto all = static_cast<std::size_t>(rows);
    if (counts != corvane::jobs::CopyCounts{all, all, 0} ||
        landedBytes(archive) != rows * megabytes * 1024 * 1024) {
        throw std::runtime_error("the copier did not write every text whole");
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf(
            "usage: long_values_bench [rows] [megabytes]\n"
            "Copies [rows] rows (200 unless told) of [megabytes] MB texts (5 unless told) from a\n"
            "SQLite source into a BLOB column on the embedded engine: time, processor time and\n"
            "peak memory.\n");
        return 0;
    }
    try {
        const long rows = argc > 1 ? std::stol(argv[1]) : 200;
        const long megabytes = argc > 2 ? std::stol(argv[2]) : 5;
        Folder folder("long_values_bench");
        const std::string sourcePath = folder.file("source.db");
        const std::string archivePath = folder.file("archive.fdb");
        makeSource(sourcePath, rows, megabytes);
        makeArchive(archivePath);
        const Figures figures = corvane::bench::inChild<Figures>(
            argv[0], [&] { return copy(sourcePath, archivePath, rows, megabytes); });
        std::printf(
            "%ld rows of %ld MB (%ld MB in all) into a BLOB column: %.3f s  %.1f MB/s  "
            "cpu %.3f s  peak %ld KiB\n",
            rows, megabytes, rows * megabytes, figures.seconds,
            static_cast<double>(rows * megabytes) / figures.seconds, figures.cpu, figures.peak);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}
