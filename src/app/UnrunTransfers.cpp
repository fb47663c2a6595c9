/*
 * Puts the configured sections into a run's summary as transfers marked not run, unless the
 * summary already holds a transfer.
 */
#include "app/UnrunTransfers.h"

#include "jobs/Run.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "settings/TZevIni22.h"

namespace corvane {

void addUnrunTransfers(jobs::Run& run) {
    const TZevIni22* settings = run.settings();
    // The null test comes first because the last test dereferences settings. A summary with a
    // transfer is left as it is, so no section is listed twice.
    if (settings == nullptr || !run.summary().transfers().empty() ||
        !rtl::fileExists(settings->percorsoFileParametri())) {
        return;
    }
    const auto parametri = settings->getFileParametriIni();
    const auto sezioni = parametri->readSections();
    // The first section holds the connection settings, whatever its name.
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        RunSummary::Transfer transfer{sezioni[i],
                                      parametri->readString(sezioni[i], "TabellaDestinazione", "")};
        transfer.notRun = true;
        run.summary().addTransfer(transfer);
    }
}

}  // namespace corvane
