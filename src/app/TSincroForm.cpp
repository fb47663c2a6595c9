#include "app/TSincroForm.h"

#include <utility>

#include "archive/Credentials.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"

namespace corvane {

namespace {

constexpr const char* fileParametri = "ParametriCorvane.ini";

}  // namespace

TSincroForm::TSincroForm(ui::Desktop& desktop, std::vector<std::string> arguments,
                         std::string executablePath)
    : screen(desktop),
      args(std::move(arguments)),
      exePath(std::move(executablePath)),
      theRun(desktop) {}

// The run frees what it owns in the order it relies on (see jobs/Run.h).
TSincroForm::~TSincroForm() = default;

bool TSincroForm::leggiParametri() {
    PercorsoBinIniziale = rtl::includeTrailingPathDelimiter(rtl::extractFilePath(exePath));
    theRun.setSettings(std::make_unique<TZevIni22>(PercorsoBinIniziale, fileParametri));
    TZevIni22* ZevIni22 = theRun.settings();
    ZevIni22->setDesktop(&screen);
    const std::string percorsoParametri = PercorsoBinIniziale + fileParametri;
    if (rtl::directoryExists(percorsoParametri)) {
        // "Non esistente" would send the reader looking for a file that is there as a folder.
        screen.showError("File ParametriCorvane.ini: " + percorsoParametri +
                         " is a folder, not a file");
        return false;
    }
    if (!rtl::fileExists(percorsoParametri)) {
        screen.showError("File ParametriCorvane.ini non esistente!");
        return false;
    }
    // Every connection made without credentials from here on uses this password.
    setPasswordAmministratore(
        ZevIni22->ValoreConfigIni("DBFIREBIRD_PWD", passwordAmministratorePredefinita));
    // A value that is not a whole number of seconds leaves the default.
    setAttesaServer(rtl::tryStrToInt(ZevIni22->ValoreConfigIni("DBFIREBIRD_TIMEOUT", ""))
                        .value_or(attesaServerPredefinita));
    return true;
}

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
        return;
    }
    const bool result = dispatch();
    theRun.summary().setResult(result);
    if (result) {
        theRun.closeSource();
        theRun.requestTerminate();
    }
}

void TSincroForm::FormClose() {
    theRun.close();
}

}  // namespace corvane
