#pragma once
/// The run's controller: it owns the run's shared state (the settings service, the archive and
/// source connections, the auxiliary archive queries, the memo) and does the whole run in
/// FormCreate, before any event loop. It talks to the person only through the Desktop port, so a
/// whole run can be driven by a test. The jobs are its methods (defined under src/jobs).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunSummary.h"
#include "jobs/TableCopier.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"
#include "platform/ui/Desktop.h"
#include "settings/TZevIni22.h"

namespace corvane {

class TSincroForm {
public:
    /// `arguments` are the command-line words after the program name; `executablePath` is the
    /// program's full path (its folder holds "ParametriCorvane.ini").
    TSincroForm(ui::Desktop& desktop, std::vector<std::string> arguments,
                std::string executablePath);
    ~TSincroForm();
    TSincroForm(const TSincroForm&) = delete;
    TSincroForm& operator=(const TSincroForm&) = delete;

    // Fields of the run, in the order the program relies on them. Members go in reverse order
    // of declaration: the statements before their transactions, the transactions before the
    // archive (which would roll back and detach them anyway), the archive before the settings.
    std::unique_ptr<TZevIni22> ZevIni22;
    std::unique_ptr<fb::Database> DatabaseVessina;
    std::unique_ptr<source::Connection> ADOConnection;
    std::int32_t NumUtente = 0;
    std::string PercorsoBinIniziale;
    /// The transactions the form owns for the run: those of QueryAux1 and QueryAux2 (started in
    /// FormCreate) and that of the cached article lookup FSQLSelectSCDCodiceArt (started by the
    /// job that first makes the lookup). No job ends them; closing the archive rolls them back.
    std::optional<fb::Transaction> queryAux1Transaction;
    std::optional<fb::Transaction> queryAux2Transaction;
    std::optional<fb::Transaction> articleLookupTransaction;
    std::unique_ptr<fb::Statement> FSQLSelectSCDCodiceArt;
    std::unique_ptr<fb::Statement> QueryAux1;
    std::unique_ptr<fb::Statement> QueryAux2;

    /// Adds a line at the end of the memo; a text with line breaks becomes several lines.
    void appendMemoLine(std::string_view text);
    const std::vector<std::string>& memoLines() const { return memo; }

    /// One line, "<date> <time>  <message>", appended to "logCorvane.txt" in the working folder.
    void AppendLog(std::string_view message);
    /// Opens the archive named by the user's "Archivio" setting; null when none could be opened.
    std::unique_ptr<fb::Database> ConnettiDB();
    /// Copies every row of the open source query into table `TableName` of `IBDatabase`, with
    /// a jobs::TableCopier that reports to the memo. lastCopy() then gives its counts.
    void MigrateTable(source::Query& ADOQuery, fb::Database& IBDatabase,
                      const std::string& TableName);
    /// The counts of the last MigrateTable that committed; all zero before any and after a
    /// failed one.
    const jobs::CopyCounts& lastCopy() const { return copyCounts; }
    bool ImportDefault();
    bool ImportQuilvan1();
    /// The GTIN barcode text of a carton, from its article's GTIN in WAYDATI1; the empty text
    /// (and the memo line "<article> non trovato") when the article has none.
    std::string OttieniCodiceGTIN(const std::string& scd_codart, const std::string& scd_lotto,
                                  rtl::DateTime scd_dtscadenza, long double scd_qta);
    /// The article lookup on WAYDATI1, made on the first call and kept by the form.
    fb::Statement& GetSQLSelectSCDCodiceArt();
    bool ImportZurno1(std::int32_t ultimoId, std::int32_t macchina);
    bool ZurnoCentriCosto(std::int32_t primoId);

    /// Start-up and dispatch: the whole run. Errors that escape are the caller's to report.
    void FormCreate();
    /// Frees the archive connection (rolling back what is still active) and the settings service.
    void FormClose();

    /// The account of the run that a headless run prints when it ends (see RunSummary.h).
    RunSummary& summary() { return runSummary; }
    const RunSummary& summary() const { return runSummary; }

    /// True once the run asked the application to end (a job returned true).
    bool terminateRequested() const { return terminating; }
    ui::Desktop& desktop() const { return screen; }
    const std::vector<std::string>& arguments() const { return args; }

private:
    bool dispatch();
    bool openSource();

    ui::Desktop& screen;
    std::vector<std::string> args;
    std::string exePath;
    std::vector<std::string> memo;
    jobs::CopyCounts copyCounts;
    RunSummary runSummary;
    bool terminating = false;
};

}  // namespace corvane
