// The run's start-up, in the order it goes: FormCreate reads the parameter file (leggiParametri),
// opens the user database and the archive its "Archivio" setting names (ConnettiDB), starts the
// auxiliary queries, connects the source (openSource) and hands the run to the job the command
// line picks (dispatch). The command line's options were read before (main, Options.h).

#include "app/TSincroForm.h"

#include <exception>
#include <optional>
#include <utility>

#include "app/JobTable.h"
#include "app/OpenArchive.h"
#include "app/ShownConnection.h"
#include "archive/ConnectorOptions.h"
#include "jobs/ImportDefault.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"
#include "settings/SourceSettings.h"

namespace corvane {

namespace {

constexpr const char* fileParametri = "ParametriCorvane.ini";

// The switch and the numbers it was given, as the run's summary names the job.
std::string firstWords(const std::vector<std::string>& args, std::size_t count) {
    std::string name;
    for (std::size_t i = 0; i < count && i < args.size(); ++i) {
        name += i == 0 ? "" : " ";
        name += args[i];
    }
    return name;
}

}  // namespace

TSincroForm::TSincroForm(ui::Desktop& desktop, std::vector<std::string> arguments,
                         std::string executablePath, bool soloApertura)
    : screen(desktop),
      args(std::move(arguments)),
      exePath(std::move(executablePath)),
      soloApertura(soloApertura),
      theRun(desktop) {}

// The run frees what it owns in the order it relies on (see jobs/Run.h).
TSincroForm::~TSincroForm() = default;

void TSincroForm::FormCreate() {
    if (!leggiParametri()) {
        return;
    }
    TZevIni22* ZevIni22 = theRun.settings();
    theRun.setSource(std::make_unique<source::Connection>());
    // A start-up that cannot reach the archive stops here, saying why: no job runs without it.
    theRun.setArchive(ConnettiDB());
    NumUtente = ZevIni22->NumeroUtente();

    theRun.startQueryAux1();
    theRun.startQueryAux2();

    if (!openSource()) {
        // Standard error and the summary file carry the reason, not only the memo.
        theRun.summary().setJob(jobName());
        theRun.summary().setError(sourceFailure());
        return;
    }
    const bool result = dispatch();
    theRun.summary().setResult(result);
    // A job that failed without recording why said it in its memo's last line.
    if (!result && theRun.summary().errorMessage().empty() && !theRun.memoLines().empty()) {
        theRun.summary().setError(theRun.memoLines().back());
    }
    if (result) {
        theRun.closeSource();
        theRun.requestTerminate();
    }
}

bool TSincroForm::leggiParametri() {
    PercorsoBinIniziale = rtl::includeTrailingPathDelimiter(rtl::extractFilePath(exePath));
    theRun.setSettings(std::make_unique<TZevIni22>(PercorsoBinIniziale, fileParametri));
    TZevIni22* ZevIni22 = theRun.settings();
    ZevIni22->setDesktop(&screen);
    const std::string percorsoParametri = PercorsoBinIniziale + fileParametri;
    std::string mancante;
    if (rtl::directoryExists(percorsoParametri)) {
        // "Non esistente" would send the reader looking for a file that is there as a folder.
        mancante = "File ParametriCorvane.ini: " + percorsoParametri + " is a folder, not a file";
    } else if (!rtl::fileExists(percorsoParametri)) {
        // The folder searched, so that a scheduled run's record says where the file should be.
        mancante =
            "File ParametriCorvane.ini non esistente! (looked for in " + PercorsoBinIniziale + ")";
    }
    if (!mancante.empty()) {
        screen.showError(mancante);
        // The box's text is the run's error, already shown where the summary goes.
        theRun.summary().setError(mancante);
        theRun.summary().setErrorShown();
        return false;
    }
    Config = ZevIni22->config();
    // Every connection made without credentials from here on uses this password. A wait that
    // is not a whole number of seconds leaves the default.
    ConnectorOptions opzioni;
    opzioni.passwordAmministratore =
        Config.passwordFirebird.value_or(passwordAmministratorePredefinita);
    opzioni.attesaServer = attesaServerDa(rtl::tryStrToInt(Config.attesaFirebird));
    opzioni.soloApertura = soloApertura;
    ZevIni22->setConnectorOptions(opzioni);
    theRun.setConnectorOptions(opzioni);
    return true;
}

std::unique_ptr<fb::Database> TSincroForm::ConnettiDB() {
    ArchiveOpening opening = openArchive(*theRun.settings(), &screen);
    if (!opening.database) {
        throw Error(opening.problem);
    }
    return std::move(opening.database);
}

// The source layer is given the values themselves; the memo's text of a failed connection is
// made from them (ShownConnection.h) and never parsed back.
bool TSincroForm::openSource() {
    source::Connection* ADOConnection = theRun.sourceConnection();
    std::optional<source::ConnectionValues> valori;
    motivoSorgente.clear();
    route.clear();
    try {
        valori = sourceValues(Config);
        route = sourceRoute(*valori);
        refuseUnsafeSourceValues(*valori);
    } catch (const std::exception& error) {
        return sourceRefused(valori ? &*valori : nullptr, error.what());
    }
    try {
        ADOConnection->open(*valori);
    } catch (const std::exception& error) {
        // The driver's own words, then whom they came from.
        return sourceRefused(&*valori, std::string(error.what()) + " (" + route + ")");
    }
    if (!ADOConnection->isConnected()) {
        motivoSorgente = "Connessine SQL Server fallita";
        appendMemoLine(motivoSorgente);
        return false;
    }
    return true;
}

bool TSincroForm::sourceRefused(const source::ConnectionValues* valori, std::string_view motivo) {
    // A driver may quote the connection back, so its message is masked too.
    motivoSorgente = connectionFailure(valori, motivo, Config.sorgentePassword);
    appendMemoLine(motivoSorgente);
    appendMemoLine(valori ? shownConnection(*valori) : "");
    return false;
}

std::string TSincroForm::jobName() const {
    if (args.empty()) {
        return "configured transfers";
    }
    const JobRow* job = findJob(args[0]);
    return job ? firstWords(args, 1 + job->numbers) : "";
}

// The first argument picks the job (JobTable.h); words beyond its numbers are ignored.
bool TSincroForm::dispatch() {
    theRun.summary().setJob(jobName());
    if (args.empty()) {
        return jobs::ImportDefault(theRun);
    }
    const std::string& opzione = args[0];
    if (const JobRow* job = findJob(opzione)) {
        if (args.size() < 1 + job->numbers) {
            screen.showMessage(missingParameterText(*job));
            // The box's text is the run's error, already shown where the summary goes.
            theRun.summary().setError(missingParameterText(*job));
            theRun.summary().setErrorShown();
            return false;
        }
        return job->run(theRun, args);
    }
    // An unknown switch counts as a finished run, so the scheduler sees success; the summary
    // says that nothing ran, so a mistyped switch does not pass unnoticed.
    theRun.summary().addNote("Nothing was done: \"" + opzione +
                             "\" is not a switch of this program (switches are case-sensitive; "
                             "--help lists them).");
    return true;
}

void TSincroForm::FormClose() {
    theRun.close();
}

}  // namespace corvane
