#include <cstddef>
#include <string>
#include <vector>

#include "app/TSincroForm.h"
#include "jobs/ImportDefault.h"
#include "jobs/ImportQuilvan1.h"
#include "jobs/ImportZurno1.h"
#include "jobs/JobStatements.h"
#include "jobs/ZurnoCentriCosto.h"
#include "platform/rtl/IntConv.h"

namespace corvane {

namespace {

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

std::string TSincroForm::jobName() const {
    if (args.empty()) {
        return "configured transfers";
    }
    const std::string& opzione = args[0];
    if (opzione == "-ImportQuilvan1") {
        return opzione;
    }
    if (opzione == "-ImportZurno1") {
        return firstWords(args, 3);
    }
    if (opzione == "-ImportZurno1AutoID" || opzione == "-ZurnoCentriCosto") {
        return firstWords(args, 2);
    }
    return "";
}

// The first argument picks the job; the counts below include the switch itself, and words
// beyond them are ignored.
bool TSincroForm::dispatch() {
    theRun.summary().setJob(jobName());
    if (args.empty()) {
        return jobs::ImportDefault(theRun);
    }
    const std::string& opzione = args[0];
    if (opzione == "-ImportQuilvan1") {
        return jobs::ImportQuilvan1(theRun);
    }
    if (opzione == "-ImportZurno1") {
        if (args.size() < 3) {
            screen.showMessage("Parametro mancante. Esempio: Corvane.exe -ImportZurno1 1000 1");
            return false;
        }
        // The machine is converted first, so its conversion error is the one reported.
        std::int32_t macchina = rtl::strToInt(args[2]);
        std::int32_t ultimoId = rtl::strToInt(args[1]);
        return jobs::ImportZurno1(theRun, ultimoId, macchina);
    }
    if (opzione == "-ImportZurno1AutoID") {
        if (args.size() < 2) {
            screen.showMessage("Parametro mancante. Esempio: Corvane.exe -ImportZurno1AutoID 1");
            return false;
        }
        return jobs::ImportZurno1AutoID(theRun, rtl::strToInt(args[1]));
    }
    if (opzione == "-ZurnoCentriCosto") {
        if (args.size() < 2) {
            screen.showMessage("Parametro mancante. Esempio: Corvane.exe -ZurnoCentriCosto 1000");
            return false;
        }
        return jobs::ZurnoCentriCosto(theRun, rtl::strToInt(args[1]));
    }
    // An unknown switch counts as a finished run, so the scheduler sees success; the summary
    // says that nothing ran, so a mistyped switch does not pass unnoticed.
    theRun.summary().addNote("Nothing was done: \"" + opzione +
                             "\" is not a switch of this program (switches are case-sensitive; "
                             "--help lists them).");
    return true;
}

}  // namespace corvane
