/*
 * Gathers the texts a run would have shown into one list that the check can quote as a reason. The
 * text callbacks all go through keep, which drops or rewords a few, and take joins and empties the
 * list, so that each finding quotes only what came since the last take.
 */
#include "app/CheckDesktop.h"

namespace corvane {

void CheckDesktop::keep(const std::string& text) {
    // The connector's Italian notices say no more than the finding that follows them: a check
    // speaks English only.
    if (text.empty() || text == "Apertura / creazione del database non riuscita!" ||
        text == "Non trovato dati.ini") {
        return;
    }
    // Only the start is compared, so whatever follows it in the notice is dropped too.
    if (text.rfind("Errore: nonostante le configurazioni", 0) == 0) {
        texts.push_back(
            "the network path of the folder keeps the database from opening, "
            "whatever dati.ini says");
        return;
    }
    texts.push_back(text);
}

void CheckDesktop::appendMemoLine(const std::string& line) {
    keep(line);
}

void CheckDesktop::showMessage(const std::string& text) {
    keep(text);
}

void CheckDesktop::showError(const std::string& text) {
    keep(text);
}

void CheckDesktop::showApplicationError(const std::string& message) {
    keep(message);
}

void CheckDesktop::showDialog(ui::DialogForm& form) {
    if (form.onCancel) {
        form.onCancel();
    }
}

std::string CheckDesktop::take() {
    std::string joined;
    for (const auto& text : texts) {
        joined += (joined.empty() ? "" : "; ") + text;
    }
    texts.clear();
    return joined;
}

}  // namespace corvane
