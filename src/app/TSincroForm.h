#pragma once
/// The run's front end: it makes the run (jobs::Run), does the start-up that fills it (the
/// settings service, the archive, the source connection, the auxiliary archive queries), picks
/// the job from the command line and hands it the run, all in FormCreate, before any event loop.
/// It talks to the person only through the Desktop port, which also gets the run's memo lines, so
/// a whole run can be driven by a test.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jobs/Run.h"
#include "jobs/RunSummary.h"
#include "platform/firebird/Database.h"
#include "platform/source/Connection.h"
#include "platform/ui/Desktop.h"
#include "settings/ConfigSection.h"

namespace corvane {

class TSincroForm {
public:
    /// `arguments` are the command-line words after the program name; `executablePath` is the
    /// program's full path (its folder holds "ParametriCorvane.ini"). With `soloApertura` (a
    /// check) the connector opens only: it creates no database and writes no "dati.ini".
    TSincroForm(ui::Desktop& desktop, std::vector<std::string> arguments,
                std::string executablePath, bool soloApertura = false);
    ~TSincroForm();
    TSincroForm(const TSincroForm&) = delete;
    TSincroForm& operator=(const TSincroForm&) = delete;

    std::int32_t NumUtente = 0;
    std::string PercorsoBinIniziale;
    /// The parameter file's section "CONFIG", read once by leggiParametri.
    ConfigSection Config;

    /// What the jobs share: the connections, the auxiliary queries, the memo, the summary.
    jobs::Run& run() { return theRun; }
    const jobs::Run& run() const { return theRun; }

    /// Adds a line at the end of the run's memo; a text with line breaks becomes several lines.
    void appendMemoLine(std::string_view text) { theRun.appendMemoLine(text); }
    const std::vector<std::string>& memoLines() const { return theRun.memoLines(); }

    /// Opens the archive named by the user's "Archivio" setting. When it cannot, the error says
    /// why (see OpenArchive.h), and the start-up stops there.
    std::unique_ptr<fb::Database> ConnettiDB();

    /// The start-up's first step: the settings service on the parameter file beside the
    /// executable, its section "CONFIG" (Config), and the connector's options it gives (the
    /// Firebird password and server wait), set on the run and the service. False, with the error
    /// box shown, when the file is missing.
    bool leggiParametri();
    /// Connects the run's source (made by the caller) as the parameter file says, read-only;
    /// false, with the reason in the memo and in sourceFailure(), when it cannot.
    bool openSource();
    /// Why the last openSource() failed, as its first memo line says it; empty when it did not.
    const std::string& sourceFailure() const { return motivoSorgente; }
    /// Whom the last openSource() asked: the ODBC driver "...", or the data source "..." and
    /// its driver; empty when the parameter file's values could not be read.
    const std::string& sourceRouteText() const { return route; }
    /// The job the command line names, as the run's summary names it: "configured transfers",
    /// "-ImportZurno1 1000 3"; empty for a word that is not a switch.
    std::string jobName() const;

    /// Start-up and dispatch: the whole run. Errors that escape are the caller's to report.
    void FormCreate();
    /// Frees the archive connection (rolling back what is still active) and the settings service.
    void FormClose();

    /// The account of the run that a headless run prints when it ends (see RunSummary.h).
    RunSummary& summary() { return theRun.summary(); }
    const RunSummary& summary() const { return theRun.summary(); }

    /// True once the run asked the application to end (a job returned true).
    bool terminateRequested() const { return theRun.terminateRequested(); }
    ui::Desktop& desktop() const { return screen; }
    const std::vector<std::string>& arguments() const { return args; }

private:
    bool dispatch();
    /// Says in the memo why the source did not connect; false.
    bool sourceRefused(const source::ConnectionValues* valori, std::string_view motivo);

    ui::Desktop& screen;
    std::vector<std::string> args;
    std::string exePath;
    std::string motivoSorgente;
    std::string route;
    bool soloApertura;
    jobs::Run theRun;
};

}  // namespace corvane
