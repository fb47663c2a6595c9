// How fast the cutting machine's records are interpreted (the import after its copy: read back,
// parse, write production rows, size rows and cutting times), against the floors measured in
// the same run: reading the records back alone, parsing the same texts alone with pugixml, and
// sending the job's requests with the same values alone (no reading, no parsing).
//
//   zurno_bench [documents] [all|job|read|parse|readers|requests|statements] [options]
//     --server NAME      the archives on the Firebird server NAME ("localhost/3051") rather
//                        than on the embedded engine; the SYSDBA password comes from
//                        CORVANE_FB_SERVER_PASSWORD, else from the server's password file, and
//                        the databases go into --server-dir (default CORVANE_FB_SERVER_DIR,
//                        else /tmp), a folder of this machine that the server can write in
//     --server-pid PID   the server's process, whose processor time is shown beside ours
//                        (default: a process named "firebird", for a server on this machine)
//   zurno_bench big [bytes...]
//
// "requests" sends the job's own requests (one per cut document with its size rows and its
// production row, one per time document), "statements" the single statements the job sent
// before (one per row). "all" also runs the job's document readers alone on the same texts, to
// show where the job's time beyond the floors goes. Each phase shows its wall time, its own
// processor time and, through a server of this machine, the server's.
// Every cut document has 20 shapes (10 sizes, a left and a right shape each) and is followed by
// its time document. Each phase runs in a process of its own and reports its time and the peak
// resident memory (VmHWM) it reached; compare two document counts to see whether the peak grows.
// The archives are written with forced writes off (gfix), so that the figures show the work of
// the code rather than of the disk.
//
// "big" times single documents of the given sizes (0.5 and 5 MB unless told), each big in its
// own way (BigDocuments.h): read by the job's readers alone, interpreted by the job, and imported
// by a whole headless run of the built program (`corvane -ImportZurno1 0 1`) from an SQLite
// source, copy included.

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BigDocuments.h"
#include "Measure.h"
#include "ServerArchive.h"
#include "archive/Transactions.h"
#include "jobs/InterpretaProduzione.h"
#include "jobs/ProductionBlock.h"
#include "jobs/ProductionDocument.h"
#include "jobs/Run.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/xml/Document.h"
#include "support/ArchiveSql.h"
#include "support/RecordingDesktop.h"
#include "support/RunFolder.h"
#include "support/Script.h"
#include "support/SqlText.h"
#include "support/ZurnoArchive.h"

namespace {

using Clock = std::chrono::steady_clock;
using corvane::NuovaTransazione;
using corvane::bench::ArchiveKind;
using corvane::bench::Figures;
using corvane::bench::Folder;
using corvane::bench::peakKiB;
using corvane::bench::resetPeak;
using corvane::bench::Stopwatch;
namespace fb = corvane::fb;

constexpr int sizesPerLay = 10;
constexpr int shapesPerSize = 2;
constexpr std::int32_t machine = 1;

const std::vector<std::string> tables = {
    "CREATE TABLE OEE_PRODUCTION_DATA (ID_MACCHINA INTEGER NOT NULL, ID INTEGER NOT NULL, "
    "DATAXML BLOB SUB_TYPE TEXT, CONSTRAINT PK_OEE_PRODUCTION_DATA PRIMARY KEY (ID_MACCHINA, "
    "ID))",
    "CREATE TABLE OEE_LB_PRODUZIONI (ID INTEGER NOT NULL PRIMARY KEY, ID_MACCHINA INTEGER NOT "
    "NULL, IDOEE VARCHAR(20), LAY_ID VARCHAR(20), ARTICOLO VARCHAR(30), TOTALE_TAGLIE INTEGER, "
    "TOTALE_PAIA INTEGER, TOTALE_PEZZI INTEGER, TOTALE_TEMPO INTEGER, RIF_DATA_ORA_INIZIO "
    "TIMESTAMP, RIF_DATA_ORA_FINE TIMESTAMP)",
    // The time of a lay is set by machine and lay.
    "CREATE INDEX IX_OEE_LB_PRODUZIONI_LAY ON OEE_LB_PRODUZIONI (ID_MACCHINA, LAY_ID)",
    "CREATE TABLE OEE_LB_PRODUZIONI_RIGHE (ID INTEGER NOT NULL PRIMARY KEY, ID_MACCHINA INTEGER "
    "NOT NULL, LAY_ID VARCHAR(20), ARTICOLO VARCHAR(30), TAGLIA VARCHAR(20), TOTALE_PAIA "
    "INTEGER, TOTALE_PEZZI INTEGER)",
    "CREATE SEQUENCE IDOEE_LB_PRODUZIONICOUNTER",
    "CREATE SEQUENCE IDOEE_LB_PROD_RIGHECOUNTER",
};

std::int32_t layId(long document) {
    return 1700000000 + static_cast<std::int32_t>(document) * 600;
}

std::string sizeOf(int index) {
    return std::to_string(36 + index);
}

std::int32_t piecesOf(long document, int size, int shape) {
    return 10 + static_cast<std::int32_t>((document + size * 3 + shape) % 7);
}

std::string cutDocument(long document) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ATOM_Cutting_OEE><ProductionData>"
        "<Cut>true</Cut>\r\n  <LayId>" +
        std::to_string(layId(document)) + "</LayId>\r\n  <MachineName>FlashCut 1</MachineName>\r\n";
    for (int size = 0; size < sizesPerLay; ++size) {
        for (int shape = 0; shape < shapesPerSize; ++shape) {
            text +=
                "  <Shape>\r\n    <ShapeModel>C:\\Modelli\\Uomo\\MOC-118 Mocassino.mdl"
                "</ShapeModel>\r\n    <ShapeName>Tomaia esterna ";
            text += shape == 0 ? "DX" : "SX";
            text += "</ShapeName>\r\n    <Size>" + sizeOf(size) +
                    "</Size>\r\n    <PiecesProduced>" +
                    std::to_string(piecesOf(document, size, shape)) +
                    "</PiecesProduced>\r\n  </Shape>\r\n";
        }
    }
    return text + "</ProductionData></ATOM_Cutting_OEE>";
}

std::string timeDocument(long document) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ATOM_Cutting_OEE><ProductionData>"
           "<Cut>false</Cut>\r\n  <LayId>" +
           std::to_string(layId(document)) + "</LayId>\r\n  <CutTime>" +
           std::to_string(300 + document % 200) +
           "</CutTime>\r\n</ProductionData></ATOM_Cutting_OEE>";
}

long count(fb::Database& database, const std::string& sql) {
    fb::Transaction transaction = NuovaTransazione(&database, 0);
    long value = 0;
    {
        fb::Statement statement(database, transaction);
        statement.prepare(sql);
        statement.execute();
        if (statement.fetch()) {
            value = statement.asInteger("N");
        }
    }
    transaction.commit();
    return value;
}

// Where the archives of this run go; the big documents always go to the embedded engine.
ArchiveKind kind;

// An archive with the tables, forced writes off, left disconnected.
void makeArchive(const std::string& path) {
    {
        fb::Database database;
        database.create(kind.name(path), kind.options());
        for (const auto& statement : tables) {
            corvane::test::executeCommitted(database, statement);
        }
    }
    if (std::system(("gfix -write async '" + kind.name(path) + "' -user SYSDBA -password '" +
                     kind.password + "'")
                        .c_str()) != 0) {
        throw std::runtime_error("gfix could not turn off forced writes on " + path);
    }
}

// The records as the copy leaves them, with the IDs 1 to `records`.
void fillRecords(const std::string& path, long records,
                 const std::function<std::string(long)>& textOf) {
    fb::Database database;
    database.connect(kind.name(path), kind.options());
    fb::Transaction transaction = NuovaTransazione(&database, 0);
    {
        fb::Statement insert(database, transaction);
        insert.prepare(
            "INSERT INTO OEE_PRODUCTION_DATA (ID_MACCHINA, ID, DATAXML) VALUES (:M, :ID, :XML)");
        insert.setInt("M", machine);
        for (long id = 1; id <= records; ++id) {
            insert.setInt("ID", static_cast<std::int32_t>(id));
            insert.setText("XML", textOf(id));
            insert.execute();
        }
    }
    transaction.commit();
}

// Each cut document followed by its time document.
void fillRecords(const std::string& path, long documents) {
    fillRecords(path, 2 * documents, [](long id) {
        return id % 2 == 1 ? cutDocument((id - 1) / 2) : timeDocument((id - 2) / 2);
    });
}

// The job on the archive's records, timed; `check` looks at its counts and at the archive after.
Figures interpret(
    const std::string& path,
    const std::function<void(const corvane::jobs::ConteggiProduzione&, fb::Database&)>& check) {
    corvane::test::RecordingDesktop desktop;
    corvane::jobs::Run run(desktop);
    run.setArchive(std::make_unique<fb::Database>());
    run.archive()->connect(kind.name(path), kind.options());
    const Stopwatch stopwatch(kind.serverProcess);
    fb::Transaction work = NuovaTransazione(run.archive(), 0);
    const auto counts = corvane::jobs::InterpretaProduzione(run, work, 0, machine);
    work.commit();
    const Figures figures = stopwatch.stop();
    check(counts, *run.archive());
    return figures;
}

Figures runJob(const std::string& path, long documents) {
    return interpret(path, [&](const auto& counts, fb::Database& database) {
        if (!counts.riuscita || counts.produzioni != documents ||
            counts.taglie != documents * sizesPerLay || counts.tempi != documents) {
            throw std::runtime_error("the job did not write every row");
        }
        if (count(database, "SELECT COUNT(*) N FROM OEE_LB_PRODUZIONI WHERE TOTALE_TEMPO > 0") !=
            documents) {
            throw std::runtime_error("the job did not set every cutting time");
        }
    });
}

Figures runParse(long documents) {
    resetPeak();
    std::chrono::nanoseconds parsing{0};
    pugi::xml_document document;
    std::size_t nodes = 0;
    for (long i = 0; i < documents; ++i) {
        for (const std::string& text : {cutDocument(i), timeDocument(i)}) {
            const auto start = Clock::now();
            const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                     pugi::encoding_utf8);
            parsing += Clock::now() - start;
            if (!result) {
                throw std::runtime_error(result.description());
            }
            nodes += document.document_element() ? 1 : 0;
        }
    }
    if (nodes != static_cast<std::size_t>(2 * documents)) {
        throw std::runtime_error("pugixml did not parse every text");
    }
    const double seconds = std::chrono::duration<double>(parsing).count();
    return {.seconds = seconds, .cpu = seconds, .peak = peakKiB()};
}

// The documents read by the job's own readers (our XML layer over pugixml, TogliACapo, the
// sizes' maps), without a database: what the job adds to parsing alone.
Figures runDocuments(long documents) {
    resetPeak();
    std::chrono::nanoseconds reading{0};
    corvane::xml::Document document;
    long pairs = 0;
    for (long i = 0; i < documents; ++i) {
        const std::string cut = cutDocument(i);
        const std::string time = timeDocument(i);
        const auto start = Clock::now();
        const auto lay = corvane::jobs::readCutDocument(document, cut);
        const auto cutTime = corvane::jobs::readTimeDocument(document, time);
        reading += Clock::now() - start;
        pairs += lay && cutTime ? lay->distinctSizes : 0;
    }
    if (pairs != documents * sizesPerLay) {
        throw std::runtime_error("the readers did not read every document");
    }
    const double seconds = std::chrono::duration<double>(reading).count();
    return {.seconds = seconds, .cpu = seconds, .peak = peakKiB()};
}

// What the job reads before it interprets anything: the records, in ID order, text and ID.
Figures runRead(const std::string& path, long documents) {
    fb::Database database;
    database.connect(kind.name(path), kind.options());
    const Stopwatch stopwatch(kind.serverProcess);
    fb::Transaction transaction = NuovaTransazione(&database, 0);
    long records = 0;
    std::size_t bytes = 0;
    {
        fb::Statement query(database, transaction);
        query.prepare(
            "SELECT * FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = 1 AND ID > 0 ORDER BY ID");
        query.execute();
        while (query.fetch()) {
            bytes += query.asString("DATAXML").size() + query.asString("ID").size();
            ++records;
        }
    }
    const Figures figures = stopwatch.stop();
    transaction.commit();
    if (records != 2 * documents || bytes == 0) {
        throw std::runtime_error("the read did not give every record");
    }
    return figures;
}

const std::string article = "MOC-118 Mocassino.mdl";

double startDayOf(long document) {
    return layId(document) / 86400.0 + 25569.0;
}

std::string timeUpdate() {
    return "UPDATE OEE_LB_PRODUZIONI SET TOTALE_TEMPO = :TOTALE_TEMPO, RIF_DATA_ORA_FINE = "
           ":RIF_DATA_ORA_FINE WHERE LAY_ID=:LAY_ID AND ID_MACCHINA=:ID_MACCHINA";
}

void setTime(fb::Statement& time, long document) {
    time.setInt("ID_MACCHINA", machine);
    time.setText("LAY_ID", std::to_string(layId(document)));
    time.setInt("TOTALE_TEMPO", 300);
    time.setTimestamp("RIF_DATA_ORA_FINE", startDayOf(document) + 300 / 86400.0);
}

void checkRows(fb::Database& database, long documents) {
    if (count(database, "SELECT COUNT(*) N FROM OEE_LB_PRODUZIONI_RIGHE") !=
            documents * sizesPerLay ||
        count(database, "SELECT COUNT(*) N FROM OEE_LB_PRODUZIONI WHERE TOTALE_TEMPO > 0") !=
            documents) {
        throw std::runtime_error("the requests did not write every row");
    }
}

// The job's requests with the same values, each prepared once, in one transaction, sent
// straight through the database layer: a cut document's rows in one, a time document's update
// in one.
Figures runRequests(const std::string& path, long documents) {
    fb::Database database;
    database.connect(kind.name(path), kind.options());
    const Stopwatch stopwatch(kind.serverProcess);
    fb::Transaction transaction = NuovaTransazione(&database, 0);
    {
        fb::Statement rows(database, transaction);
        rows.prepare(corvane::jobs::ProductionBlock::requestText(sizesPerLay, true),
                     fb::ParameterMarks::MARKERS_ONLY);
        fb::Statement time(database, transaction);
        time.prepare(timeUpdate());
        for (long document = 0; document < documents; ++document) {
            const std::string lay = std::to_string(layId(document));
            std::size_t at = 0;
            rows.setInt(at++, machine);
            rows.setText(at++, lay);
            rows.setText(at++, article);
            for (int s = 0; s < sizesPerLay; ++s) {
                rows.setText(at++, sizeOf(s));
                rows.setInt(at++, piecesOf(document, s, 0));
                rows.setInt(at++, piecesOf(document, s, 0) + piecesOf(document, s, 1));
            }
            rows.setInt(at++, machine);
            rows.setText(at++, std::to_string(2 * document + 1));
            rows.setText(at++, lay);
            rows.setText(at++, article);
            rows.setInt(at++, sizesPerLay);
            rows.setInt(at++, 100);
            rows.setInt(at++, 260);
            rows.setInt(at++, 0);
            rows.setTimestamp(at++, startDayOf(document));
            rows.setTimestamp(at++, startDayOf(document));
            rows.executeSingleton();
            rows.fetch();
            if (!rows.asString("RIFIUTATE").empty()) {
                throw std::runtime_error("a request refused a row");
            }
            setTime(time, document);
            time.execute();
        }
    }
    transaction.commitRetaining();
    const Figures figures = stopwatch.stop();
    transaction.commit();
    checkRows(database, documents);
    return figures;
}

// The single statements with the same values, prepared once, in one transaction.
Figures runStatements(const std::string& path, long documents) {
    fb::Database database;
    database.connect(kind.name(path), kind.options());
    const Stopwatch stopwatch(kind.serverProcess);
    fb::Transaction transaction = NuovaTransazione(&database, 0);
    {
        fb::Statement production(database, transaction);
        production.prepare(
            "INSERT INTO OEE_LB_PRODUZIONI (ID, ID_MACCHINA, IDOEE, LAY_ID, ARTICOLO, "
            "TOTALE_TAGLIE, TOTALE_PAIA, TOTALE_PEZZI, TOTALE_TEMPO, RIF_DATA_ORA_INIZIO, "
            "RIF_DATA_ORA_FINE) VALUES (gen_id(IDOEE_LB_PRODUZIONICOUNTER, 1), :ID_MACCHINA, "
            ":IDOEE, :LAY_ID, :ARTICOLO, :TOTALE_TAGLIE, :TOTALE_PAIA, :TOTALE_PEZZI, "
            ":TOTALE_TEMPO, :RIF_DATA_ORA_INIZIO, :RIF_DATA_ORA_FINE)");
        fb::Statement size(database, transaction);
        size.prepare(
            "INSERT INTO OEE_LB_PRODUZIONI_RIGHE (ID, ID_MACCHINA, LAY_ID, ARTICOLO, TAGLIA, "
            "TOTALE_PAIA, TOTALE_PEZZI) VALUES (gen_id(IDOEE_LB_PROD_RIGHECOUNTER, 1), "
            ":ID_MACCHINA, :LAY_ID, :ARTICOLO, :TAGLIA, :TOTALE_PAIA, :TOTALE_PEZZI)");
        fb::Statement time(database, transaction);
        time.prepare(timeUpdate());
        for (long document = 0; document < documents; ++document) {
            const std::string lay = std::to_string(layId(document));
            const double startDay = startDayOf(document);
            for (int s = 0; s < sizesPerLay; ++s) {
                size.setInt("ID_MACCHINA", machine);
                size.setText("LAY_ID", lay);
                size.setText("ARTICOLO", article);
                size.setText("TAGLIA", sizeOf(s));
                size.setInt("TOTALE_PAIA", piecesOf(document, s, 0));
                size.setInt("TOTALE_PEZZI", piecesOf(document, s, 0) + piecesOf(document, s, 1));
                size.execute();
            }
            production.setInt("ID_MACCHINA", machine);
            production.setText("IDOEE", std::to_string(2 * document + 1));
            production.setText("LAY_ID", lay);
            production.setText("ARTICOLO", article);
            production.setInt("TOTALE_TAGLIE", sizesPerLay);
            production.setInt("TOTALE_PAIA", 100);
            production.setInt("TOTALE_PEZZI", 260);
            production.setInt("TOTALE_TEMPO", 0);
            production.setTimestamp("RIF_DATA_ORA_INIZIO", startDay);
            production.setTimestamp("RIF_DATA_ORA_FINE", startDay);
            production.execute();
            setTime(time, document);
            time.execute();
        }
    }
    transaction.commitRetaining();
    const Figures figures = stopwatch.stop();
    transaction.commit();
    checkRows(database, documents);
    return figures;
}

// One big document, read by the readers alone.
Figures runBigReaders(const corvane::bench::BigDocument& big) {
    corvane::xml::Document document;
    const Stopwatch stopwatch;
    const auto lay = corvane::jobs::readCutDocument(document, big.text);
    const Figures figures = stopwatch.stop();
    if (!lay || lay->distinctSizes != big.distinctSizes || lay->totalPieces != 3 * big.shapes) {
        throw std::runtime_error("the readers did not read the " + big.kind + " document");
    }
    return figures;
}

// One big document as the copy leaves it, interpreted by the job.
Figures runBigJob(const std::string& path, const corvane::bench::BigDocument& big) {
    return interpret(path, [&](const auto& counts, fb::Database&) {
        if (!counts.riuscita || counts.produzioni != 1 || counts.taglie != big.distinctSizes) {
            throw std::runtime_error("the job did not interpret the " + big.kind + " document");
        }
    });
}

struct ProgramFigures {
    double seconds = 0;
    double cpu = 0;  // the program's own processor time: the rest of its time is waiting
};

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A whole headless run of the built program on a site whose source holds the one document.
ProgramFigures runBigProgram(const corvane::bench::BigDocument& big) {
    corvane::test::RunFolder folder("zurno-bench");
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
    folder.prepare();
    folder.createArchive(corvane::test::zurnoArchiveDefinitions());
    corvane::test::runSqlite(
        folder.sourceFile(),
        "CREATE TABLE ProductionData (Id INTEGER PRIMARY KEY, DataXML NVARCHAR(0));\n"
        "INSERT INTO ProductionData VALUES (1, " +
            corvane::test::sqlText(big.text) + ");");
    const double cpu = childCpuSeconds();
    const auto start = Clock::now();
    const int status = std::system(
        ("cd '" + folder.temp.dir() + "' && ./corvane -ImportZurno1 0 1 >out.txt 2>err.txt")
            .c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
        throw std::runtime_error("the program did not import the " + big.kind + " document");
    }
    return {seconds, childCpuSeconds() - cpu};
}

int runBig(const std::vector<std::size_t>& sizes) {
    for (const std::size_t bytes : sizes) {
        for (const auto& big : corvane::bench::bigDocuments(bytes)) {
            const Figures readers =
                corvane::bench::inChild<Figures>("zurno_bench", [&] { return runBigReaders(big); });
            Folder folder("zurno_bench");
            const std::string path = folder.file("big.fdb");
            corvane::bench::inChild<Figures>("zurno_bench", [&] {
                makeArchive(path);
                fillRecords(path, 1, [&](long) { return big.text; });
                return Figures{};
            });
            const Figures job = corvane::bench::inChild<Figures>(
                "zurno_bench", [&] { return runBigJob(path, big); });
            const ProgramFigures program = corvane::bench::inChild<ProgramFigures>(
                "zurno_bench", [&] { return runBigProgram(big); });
            std::printf(
                "big %-9s %9zu bytes %7ld shapes  readers %7.3f s peak %7ld KiB  job %7.3f s  "
                "whole run %7.3f s (processor %6.3f s)\n",
                big.kind.c_str(), big.text.size(), big.shapes, readers.seconds, readers.peak,
                job.seconds, program.seconds, program.cpu);
            std::fflush(stdout);
        }
    }
    return 0;
}

void report(const char* name, long documents, const Figures& figures) {
    std::printf(
        "%-10s %8ld cut documents  %8.3f s  %9.0f documents/s  cpu %7.3f s  server cpu %7.3f s  "
        "peak %8ld KiB\n",
        name, documents, figures.seconds, static_cast<double>(documents) / figures.seconds,
        figures.cpu, figures.serverCpu, figures.peak);
    std::fflush(stdout);
}

// The job against the sum of its floors: in wall time, and in processor time (ours and the
// server's).
void ratio(const char* name, const Figures& job, const std::vector<Figures>& floors) {
    double seconds = 0;
    double cpu = 0;
    for (const Figures& floor : floors) {
        seconds += floor.seconds;
        cpu += floor.cpu + floor.serverCpu;
    }
    std::printf("ratio   job / (%s) = %.2f wall, %.2f cpu\n", name, job.seconds / seconds,
                (job.cpu + job.serverCpu) / cpu);
}

const char* const usage =
    "usage: zurno_bench [documents] [all|job|read|parse|readers|requests|statements]\n"
    "                   [--server NAME] [--server-dir DIR] [--server-pid PID]\n"
    "       zurno_bench big [bytes...]\n"
    "The cutting machine's interpretation of [documents] cut documents (10,000 unless told),\n"
    "each followed by its time document, against reading them back, parsing them and sending\n"
    "the same rows alone: the job's requests (requests) and the single statements (statements).\n"
    "--server puts the archives on that Firebird server (CORVANE_FB_SERVER_PASSWORD, databases\n"
    "in --server-dir, default CORVANE_FB_SERVER_DIR); --server-pid names its process, whose\n"
    "processor time is shown. \"big\" times single big documents (0.5 and 5 MB unless told).\n";

struct Options {
    long documents = 10000;
    std::string mode = "all";
    std::string serverDir;
};

Options parse(int argc, char** argv) {
    Options options;
    bool counted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::runtime_error(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "--server") {
            kind.server = value();
        } else if (argument == "--server-dir") {
            options.serverDir = value();
        } else if (argument == "--server-pid") {
            kind.serverProcess = static_cast<pid_t>(std::stol(value()));
        } else if (!argument.empty() && argument[0] != '-' && !counted) {
            options.documents = std::stol(argument);
            counted = true;
        } else if (!argument.empty() && argument[0] != '-') {
            options.mode = argument;
        } else {
            throw std::runtime_error("unknown option " + argument + "\n" + usage);
        }
    }
    if (!kind.embedded()) {
        kind.password = corvane::bench::serverPassword();
        const std::string& server = kind.server;
        if (kind.serverProcess == 0 &&
            (server.rfind("localhost", 0) == 0 || server.rfind("127.0.0.1", 0) == 0)) {
            kind.serverProcess = corvane::bench::processNamed("firebird");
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
        if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argc > 1 && std::string(argv[1]) == "big") {
            std::vector<std::size_t> sizes;
            for (int i = 2; i < argc; ++i) {
                sizes.push_back(std::stoul(argv[i]));
            }
            return runBig(sizes.empty() ? std::vector<std::size_t>{500'000, 5'000'000} : sizes);
        }
        const Options options = parse(argc, argv);
        const long documents = options.documents;
        const std::string& mode = options.mode;
        const bool all = mode == "all";
        // A server's archives go where it can write.
        const Folder folder("zurno_bench", kind.embedded() ? "/tmp" : options.serverDir,
                            !kind.embedded());
        std::printf("archive: %s\n", kind.embedded() ? "embedded" : kind.server.c_str());
        Figures job;
        Figures read;
        Figures parse;
        Figures requests;
        const auto phase = [](const std::function<Figures()>& run) {
            return corvane::bench::inChild<Figures>("zurno_bench", run);
        };
        if (all || mode == "job" || mode == "read") {
            const std::string path = folder.file("job.fdb");
            phase([&] {
                makeArchive(path);
                fillRecords(path, documents);
                return Figures{};
            });
            if (mode != "read") {
                job = phase([&] { return runJob(path, documents); });
                report("job", documents, job);
            }
            if (all || mode == "read") {
                read = phase([&] { return runRead(path, documents); });
                report("read", documents, read);
            }
        }
        if (all || mode == "parse") {
            parse = phase([&] { return runParse(documents); });
            report("parse", documents, parse);
        }
        if (all || mode == "readers") {
            report("readers", documents, phase([&] { return runDocuments(documents); }));
        }
        for (const char* floor : {"requests", "statements"}) {
            if (!all && mode != floor) {
                continue;
            }
            const std::string path = folder.file(std::string(floor) + ".fdb");
            phase([&] {
                makeArchive(path);
                return Figures{};
            });
            const Figures figures = phase([&] {
                return std::string(floor) == "requests" ? runRequests(path, documents)
                                                        : runStatements(path, documents);
            });
            report(floor, documents, figures);
            if (std::string(floor) == "requests") {
                requests = figures;
            }
        }
        if (all) {
            ratio("read + parse + requests", job, {read, parse, requests});
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "zurno_bench: " << error.what() << "\n";
    }
    return 1;
}
