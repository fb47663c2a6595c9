// The check of the configured transfers: for each section what a run of it would meet, found
// without running the query or writing into the archive.

#include "app/CheckTransfers.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/Check.h"
#include "app/CheckCopy.h"
#include "app/CheckReport.h"
#include "app/CheckTransferOptions.h"
#include "jobs/Run.h"
#include "platform/rtl/IniFile.h"
#include "platform/source/Query.h"

namespace corvane {

void checkTransfers(jobs::Run& run, CheckReport& report) {
    const auto parametri = run.settings()->getFileParametriIni();
    const auto sezioni = parametri->readSections();
    // One section holds only the connection settings, so two are the least that give a transfer.
    // This is a warning, so by itself it does not make the verdict fail.
    if (sezioni.size() < 2) {
        report.warn("configured transfers", "no transfer sections in " + parametri->path() +
                                                " (every section after the first is one): a "
                                                "run would copy nothing");
        return;
    }
    // The first section holds the connection settings, whatever its name.
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        const std::string what = "[" + sezioni[i] + "]";
        // Read as a Value and not a plain string, because its cut flag tells a query that was too
        // long from a complete one.
        const rtl::IniFile::Value query = parametri->readValue(sezioni[i], "Query", "");
        const std::string tabella = parametri->readString(sezioni[i], "TabellaDestinazione", "");
        const jobs::TransferOptions opzioni = jobs::readTransferOptions(*parametri, sezioni[i]);
        for (const std::string& unknown : jobs::unknownTransferKeys(*parametri, sezioni[i])) {
            report.warn(what + " key", unknown);
        }
        // Stays empty when the query is missing, cut or does not prepare; the checks below then
        // get a null pointer and do without the columns.
        std::optional<std::vector<source::Field>> fields;
        if (query.text.empty()) {
            report.fail(what + " Query",
                        "missing: a run would stop with \"TipoRiversamento non "
                        "riconosciuto\"",
                        report.hints().editParameter("Query", sezioni[i]));
        } else if (query.cut) {
            report.fail(what + " Query",
                        "longer than the " + std::to_string(rtl::IniFile::maxValueLength) +
                            " characters a value may hold: a run would not run it",
                        "shorten Query in [" + sezioni[i] + "] of " + parametri->path());
        } else {
            // The inner call runs first, so a missing :ULTIMO is reported before the result of
            // preparing the query.
            fields = checkCopyQuery(
                run, what, checkIncrementalQuery(opzioni, what, query.text, report), report);
        }
        if (tabella.empty()) {
            report.fail(what + " TabellaDestinazione", "missing",
                        report.hints().editParameter("TabellaDestinazione", sezioni[i]));
            // With an empty table name this reports only an error in the options themselves, then
            // returns.
            checkTransferOptions(run, opzioni, what, query.text, tabella, nullptr, report);
            continue;
        }
        // An exception costs only the rest of this section's checks: it becomes a FAIL line and
        // the loop goes on. If the destination check throws, the options are not checked.
        try {
            checkCopyDestination(run, what, tabella, fields ? &*fields : nullptr, report);
            // Given the query as written, not the marked text, because it does its own marking.
            checkTransferOptions(run, opzioni, what, query.text, tabella,
                                 fields ? &*fields : nullptr, report);
        } catch (const std::exception& error) {
            report.fail(what + " destination table " + tabella, error.what());
        }
    }
}

}  // namespace corvane
