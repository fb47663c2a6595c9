#pragma once
/// One run of the program apart from its window: what the jobs share while it lasts. It owns the
/// settings service, the archive, the source connection, the auxiliary archive queries QueryAux1
/// and QueryAux2 with their transactions, the cached article lookup with its transaction, the
/// memo, the run's summary and the request to end the application. The front end fills it at
/// start-up and hands it to a job; a test builds one on its own connections. Every memo line
/// also goes to the Desktop the run was made with, as it is added.
///
/// Each owned object is reached through a pointer that is null while it is not there, as the
/// start-up leaves it: a job meets exactly what the start-up managed to open.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/ConnectorOptions.h"
#include "jobs/RunSummary.h"
#include "jobs/TableCopier.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Connection.h"
#include "platform/ui/Desktop.h"
#include "settings/TZevIni22.h"

namespace corvane::jobs {

class Run {
public:
    explicit Run(ui::Desktop& desktop);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void setSettings(std::unique_ptr<TZevIni22> settings);
    /// How the run connects (the parameter file's administrator password and server wait, a
    /// check's open-only mode); the defaults until the start-up sets them.
    void setConnectorOptions(ConnectorOptions options) { opzioniConnessione = std::move(options); }
    const ConnectorOptions& connectorOptions() const { return opzioniConnessione; }
    void setArchive(std::unique_ptr<fb::Database> archive);
    void setSource(std::unique_ptr<source::Connection> connection);
    /// Makes QueryAux1 and QueryAux2 on the archive, each on a transaction of its own started
    /// now (a statement made again replaces the last). Without an archive the transaction's
    /// error leaves here and no statement is made.
    void startQueryAux1();
    void startQueryAux2();
    /// Closes the source connection (a job that finished ends the run).
    void closeSource();
    /// Frees the auxiliary queries, the article lookup, their transactions, the archive (rolling
    /// back what is still active) and the settings service, in that order.
    void close();

    TZevIni22* settings() const { return ZevIni22.get(); }
    fb::Database* archive() const { return DatabaseVessina.get(); }
    source::Connection* sourceConnection() const { return ADOConnection.get(); }
    fb::Statement* queryAux1() const { return QueryAux1.get(); }
    fb::Statement* queryAux2() const { return QueryAux2.get(); }

    /// The cached article lookup (GetSQLSelectSCDCodiceArt); null until a job made it.
    fb::Statement* articleLookup() const { return FSQLSelectSCDCodiceArt.get(); }
    /// Starts the article lookup's own transaction, in place of any earlier one.
    fb::Transaction& startArticleLookupTransaction();
    /// Keeps `lookup`, made on that transaction, for the rest of the run.
    fb::Statement& keepArticleLookup(std::unique_ptr<fb::Statement> lookup);

    /// Adds a line at the end of the memo; a text with line breaks becomes several lines.
    void appendMemoLine(std::string_view text);
    const std::vector<std::string>& memoLines() const { return memo; }

    /// One line, "<date> <time>  <message>", appended to "logCorvane.txt" in the working folder.
    void AppendLog(std::string_view message);

    /// The counts of the last MigrateTable that ended without error (in its caller's transaction,
    /// they hold once that commits); all zero before any and after a failed one.
    const CopyCounts& lastCopy() const { return copyCounts; }
    void setLastCopy(const CopyCounts& counts) { copyCounts = counts; }

    /// The account of the run that a headless run prints when it ends (see RunSummary.h).
    RunSummary& summary() { return runSummary; }
    const RunSummary& summary() const { return runSummary; }

    /// True once the run asked the application to end (a job returned true).
    bool terminateRequested() const { return terminating; }
    void requestTerminate() { terminating = true; }

    ui::Desktop& desktop() const { return screen; }

private:
    ui::Desktop& screen;

    // Members go in reverse order of declaration: the statements before their transactions, the
    // transactions before the archive (which would roll back and detach them anyway), the archive
    // before the settings.
    std::unique_ptr<TZevIni22> ZevIni22;
    std::unique_ptr<fb::Database> DatabaseVessina;
    std::unique_ptr<source::Connection> ADOConnection;
    /// The transactions the run owns: those of QueryAux1 and QueryAux2 (started at start-up) and
    /// that of the cached article lookup FSQLSelectSCDCodiceArt (started by the job that first
    /// makes the lookup). No job ends them; closing the archive rolls them back.
    std::optional<fb::Transaction> queryAux1Transaction;
    std::optional<fb::Transaction> queryAux2Transaction;
    std::optional<fb::Transaction> articleLookupTransaction;
    std::unique_ptr<fb::Statement> FSQLSelectSCDCodiceArt;
    std::unique_ptr<fb::Statement> QueryAux1;
    std::unique_ptr<fb::Statement> QueryAux2;

    ConnectorOptions opzioniConnessione;
    std::vector<std::string> memo;
    CopyCounts copyCounts;
    RunSummary runSummary;
    bool terminating = false;
};

/// A job's "report and go on": runs `step`; when it raises an error, the error's message goes to
/// the run's memo after `prefix` and the result is false. The job then goes on, or ends, as it
/// decides; nothing else is said about the error.
template <typename Step>
bool reportAndGoOn(Run& run, std::string_view prefix, Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception& error) {
        run.appendMemoLine(std::string(prefix) + error.what());
        return false;
    }
}

}  // namespace corvane::jobs
