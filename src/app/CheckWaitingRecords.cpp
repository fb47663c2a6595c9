/*
 * Counts the records a cutting-machine import would read now and how many of them it would skip,
 * using the job's own copy query and its own test on each document. The machine number comes from
 * the job's words; the starting ID comes from them too, or from a read transaction on the archive.
 * The counts end as one ok or warn line, and an exception met on the way becomes a fail line under
 * the same title.
 */
#include "app/CheckWaitingRecords.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "app/CheckReport.h"
#include "archive/Transactions.h"
#include "jobs/ImportZurno1.h"
#include "jobs/JobStatements.h"
#include "jobs/ProductionDocument.h"
#include "jobs/Run.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/IntConv.h"
#include "platform/source/Query.h"
#include "platform/xml/Document.h"

namespace corvane {

namespace {

// The last record already imported for the machine, as the job would start from it.
std::optional<std::int32_t> lastImported(jobs::Run& run, const std::vector<std::string>& job,
                                         std::int32_t macchina) {
    // Here the words are switch, last ID, machine, so the ID is given and the archive is not
    // asked.
    if (job[0] == "-ImportZurno1") {
        return rtl::strToInt(job[1]);
    }
    if (run.archive() == nullptr) {
        // The caller takes an empty result as a reason to report nothing.
        return std::nullopt;
    }
    fb::Transaction transaction = NuovaTransazioneLettura(run.archive());
    fb::Statement query(*run.archive(), transaction);
    query.prepare(jobs::sqlUltimoIdMacchina(macchina));
    query.execute();
    query.fetch();
    return query.asInteger("ULTIMOID");
}

// Each count is a part of the one before it: five records, two skipped, one of those with the
// machine's root element gives 5, 2 and 1.
struct Waiting {
    long long records = 0;
    long long passedOver = 0;
    long long machineLike = 0;  // passed over though they hold the machine's root element
};

Waiting countWaiting(jobs::Run& run, const std::string& text) {
    Waiting waiting;
    source::Query records(*run.sourceConnection());
    records.open(text);
    const std::size_t dataXml = records.fieldIndex("DataXML");
    xml::Document document;
    for (; !records.eof(); records.next()) {
        ++waiting.records;
        const std::string xml = records.asString(dataXml);
        // Stays false when the test throws, so an unreadable document adds to records only.
        bool skipped = false;
        try {
            skipped = jobs::passedOver(document, xml);
        } catch (const std::exception&) {
            // A document that cannot be read stops the run: it is not passed over.
        }
        if (skipped) {
            ++waiting.passedOver;
            waiting.machineLike += jobs::holdsMachineRoot(xml) ? 1 : 0;
        }
    }
    return waiting;
}

}  // namespace

void checkWaitingRecords(jobs::Run& run, const std::vector<std::string>& job, CheckReport& report) {
    const std::string& opzione = job.front();
    if (opzione != "-ImportZurno1" && opzione != "-ImportZurno1AutoID") {
        return;
    }
    if (run.sourceConnection() == nullptr || !run.sourceConnection()->isConnected()) {
        return;
    }
    // The machine is the second number of one switch and the first of the other. The words are
    // indexed unchecked, so the job must already hold them all, and a word that is not a number
    // raises out of this function, before the try.
    const std::int32_t macchina = rtl::strToInt(opzione == "-ImportZurno1" ? job[2] : job[1]);
    const std::string what =
        "ProductionData records waiting for machine " + std::to_string(macchina);
    try {
        const auto ultimoId = lastImported(run, job, macchina);
        if (!ultimoId) {
            return;
        }
        const auto copies = jobs::statementsImportZurno1(*ultimoId, macchina).copies;
        // The list of copies must not be empty, and its first query must return a DataXML column.
        const Waiting waiting = countWaiting(run, copies.front().query);
        // With the counts 5 and 2 after ID 1000 this reads "5 past ID 1000, 2 would be passed
        // over".
        const std::string counts = std::to_string(waiting.records) + " past ID " +
                                   std::to_string(*ultimoId) + ", " +
                                   std::to_string(waiting.passedOver) + " would be passed over";
        if (waiting.machineLike > 0) {
            report.warn(what, counts + ", " + std::to_string(waiting.machineLike) +
                                  " of them holding ATOM_Cutting_OEE: not a cut or time "
                                  "document as the machine writes them");
        } else {
            report.ok(what, counts);
        }
    } catch (const std::exception& error) {
        report.fail(what, error.what());
    }
}

}  // namespace corvane
