// The check of a job other than the configured transfers: every statement the job would run,
// prepared on the source or the archive, none executed.

#include "app/CheckJobStatements.h"

#include <exception>
#include <string>

#include "app/Check.h"
#include "app/CheckCopy.h"
#include "app/CheckNextTotals.h"
#include "app/CheckReport.h"
#include "app/CheckWaitingRecords.h"
#include "app/JobTable.h"
#include "archive/Transactions.h"
#include "jobs/JobStatements.h"
#include "jobs/Run.h"
#include "platform/firebird/Statement.h"
#include "platform/source/Query.h"

namespace corvane {

namespace {

// The statement's first words, on one line, to say which one a finding is about.
std::string beginning(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\t' || c == ' ') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    constexpr std::size_t shown = 60;
    if (line.size() > shown) {
        line = line.substr(0, shown) + "...";
    }
    return line;
}

void prepareOnSource(jobs::Run& run, const std::string& text, CheckReport& report) {
    const std::string what = "source query " + beginning(text);
    try {
        source::Query query(*run.sourceConnection());
        query.prepare(text);
    } catch (const std::exception& error) {
        report.fail(what, error.what());
        return;
    }
    report.ok(what, "prepares");
}

void prepareOnArchive(jobs::Run& run, fb::Transaction& transaction, const std::string& text,
                      const std::string& job, CheckReport& report) {
    const std::string what = "archive statement " + beginning(text);
    try {
        fb::Statement statement(*run.archive(), transaction);
        // Inside an EXECUTE BLOCK a :NAME is the block's own variable; its values are '?'.
        const bool block = text.rfind("EXECUTE BLOCK", 0) == 0;
        statement.prepare(
            text, block ? fb::ParameterMarks::MARKERS_ONLY : fb::ParameterMarks::NAMES_OR_MARKERS);
    } catch (const std::exception& error) {
        report.fail(what, error.what(), report.hints().forStatement(error.what(), job));
        return;
    }
    report.ok(what, "prepares");
}

}  // namespace

void checkJobStatements(jobs::Run& run, const std::vector<std::string>& job, CheckReport& report) {
    const jobs::JobStatements statements = findJob(job.front())->statements(job);
    const bool source = run.sourceConnection() != nullptr && run.sourceConnection()->isConnected();
    if (source) {
        for (const auto& text : statements.source) {
            prepareOnSource(run, text, report);
        }
    }
    for (const auto& copy : statements.copies) {
        const std::string what = job.front() + " copy into " + copy.table;
        const auto fields = checkCopyQuery(run, what, copy.query, report);
        try {
            checkCopyDestination(run, what, copy.table, fields ? &*fields : nullptr, report);
        } catch (const std::exception& error) {
            report.fail(what, error.what());
        }
    }
    checkWaitingRecords(run, job, report);
    checkNextTotals(run, job, report);
    if (run.archive() == nullptr) {
        return;
    }
    // The job's own kind of transaction; nothing runs on it and it ends with a rollback.
    fb::Transaction transaction = NuovaTransazione(run.archive(), opzioniPredefinite);
    for (const auto& text : statements.archive) {
        prepareOnArchive(run, transaction, text, job.front(), report);
    }
    transaction.rollback();
}

}  // namespace corvane
