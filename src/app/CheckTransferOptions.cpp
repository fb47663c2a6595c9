// The optional keys of a transfer section, checked without running anything.

#include "app/CheckTransferOptions.h"

#include <exception>

#include "app/CheckReport.h"
#include "app/DestinationTable.h"
#include "archive/Transactions.h"
#include "jobs/HighWater.h"
#include "jobs/IncrementalBoundary.h"
#include "jobs/IncrementalIndex.h"
#include "jobs/IncrementalQuery.h"
#include "jobs/Run.h"
#include "jobs/UniqueKeys.h"
#include "jobs/UpdateKey.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/MarkedParameter.h"

namespace corvane {

// Without Incrementale the text comes back untouched; with it, the returned text has the marker in
// place of the name, ready to be prepared.
std::string checkIncrementalQuery(const jobs::TransferOptions& options, const std::string& what,
                                  const std::string& query, CheckReport& report) {
    if (options.incrementale.empty()) {
        return query;
    }
    const source::MarkedParameter marked = source::markParameter(query, jobs::ultimoName);
    // The query is still returned after the FAIL, so that the caller can prepare it and report on
    // its columns too.
    if (marked.occurrences == 0) {
        report.fail(what + " Query", "has no :" + std::string(jobs::ultimoName) +
                                         ", which Incrementale=" + options.incrementale +
                                         " needs: a run would not run it");
        return query;
    }
    return marked.sql;
}

namespace {

// Without a descending index the server reads the whole table for the largest value, every
// night, however few rows are new.
void checkIncrementalIndex(fb::Database& archive, const std::string& column,
                           const std::string& what, const std::string& tabella,
                           CheckReport& report) {
    if (!jobs::incrementalIndex(archive, tabella, column).empty()) {
        return;
    }
    // A warning and not a failure, because a run still gets the right value, only slowly. The
    // finding carries the statement that makes the index.
    report.warn(what + " Incrementale",
                fb::catalogueName(tabella) + " has no descending index whose first column is " +
                    fb::catalogueColumnName(column) +
                    ": every run reads the whole table for the largest value; " +
                    jobs::incrementalIndexDdl(tabella, column) +
                    " makes one (corvane-settings create-tables does)");
}

}  // namespace

// Each option is checked on its own, and a refusal found in the archive's catalogue arrives as an
// exception that is turned into a FAIL line.
void checkTransferOptions(jobs::Run& run, const jobs::TransferOptions& options,
                          const std::string& what, const std::string& query,
                          const std::string& tabella, const std::vector<source::Field>* fields,
                          CheckReport& report) {
    // No return here: a bad Aggiorna must not hide what is wrong with Incrementale.
    if (!options.error.empty()) {
        report.fail(what + " Aggiorna", options.error);
    }
    fb::Database* archive = run.archive();
    // With no table named or neither option set there is nothing to compare with the archive, so
    // no transaction is started.
    if (archive == nullptr || tabella.empty() ||
        (!options.aggiorna && options.incrementale.empty())) {
        return;
    }
    fb::Transaction transaction = NuovaTransazioneLettura(archive);
    const std::string nome = fb::catalogueName(tabella);
    if (!describeDestination(*archive, transaction, nome).exists) {
        return;  // the destination's own check failed already
    }
    // When the query did not prepare its columns are unknown, and a key cannot be matched against
    // them; the check is left out, not failed.
    if (options.aggiorna && fields != nullptr) {
        std::vector<std::string> columns;
        for (const auto& field : *fields) {
            // Brought to the form the catalogue uses, so that the names can be compared with the
            // key's columns.
            columns.push_back(fb::catalogueColumnName(field.name));
        }
        try {
            // Called only for its refusal: the key it finds is not used, and an exception is the
            // finding.
            jobs::updateKey(*archive, transaction, nome, columns);
            report.ok(what + " Aggiorna",
                      "rows are found by a primary or unique key of " + nome + " and updated");
        } catch (const std::exception& error) {
            report.fail(what + " Aggiorna", error.what());
        }
    }
    if (!options.incrementale.empty()) {
        // A try of its own, so that a failed key check above does not skip this one.
        try {
            // The result is dropped here as well. When it throws, the key and index checks below
            // are skipped, since they would say little about an unusable column.
            jobs::highWaterKind(*archive, transaction, tabella, options.incrementale);
            if (jobs::hasUniqueKey(*archive, transaction, nome)) {
                report.ok(what + " Incrementale",
                          "the query reads the rows from the largest " + options.incrementale +
                              " of " + nome + " on, those the archive holds recognised by key");
            } else {
                // Without a key the harm depends on how the query compares with the marker: ">="
                // reads the rows at the largest value again on each run, while ">" passes over
                // rows that arrive later with that same value. The query is marked anew because it
                // comes in as written.
                const source::MarkedParameter marked =
                    source::markParameter(query, jobs::ultimoName);
                report.warn(what + " Incrementale",
                            jobs::unkeyedWarning(jobs::comparisonOf(marked), options.incrementale,
                                                 tabella));
            }
            checkIncrementalIndex(*archive, options.incrementale, what, tabella, report);
        } catch (const std::exception& error) {
            report.fail(what + " Incrementale", error.what());
        }
    }
}

}  // namespace corvane
