/*
 * Reads the optional settings of one transfer section and finds keys in it that no transfer knows.
 * Neither function throws for a bad entry itself: a wrong "Aggiorna" becomes a sentence in the
 * options' error, and unknown keys become a list of sentences. The caller has to look at both.
 */
#include "jobs/TransferOptions.h"

#include <algorithm>

#include "jobs/ChiavePrimaria.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

TransferOptions readTransferOptions(const rtl::IniFile& parametri, const std::string& sezione) {
    TransferOptions options;
    const std::string aggiorna = parametri.readString(sezione, "Aggiorna", "");
    // Any other text leaves `aggiorna` false and sets the error, so the error must be checked
    // before the flag is used. The remaining keys are read all the same.
    if (aggiorna == "1") {
        options.aggiorna = true;
    } else if (!aggiorna.empty() && aggiorna != "0") {
        options.error = "Aggiorna of section [" + sezione + "] is \"" + aggiorna +
                        "\": it must be 1 (update the rows the archive holds) or 0";
    }
    options.incrementale = parametri.readString(sezione, "Incrementale", "");
    options.chiavePrimaria = ChiavePrimaria(parametri, sezione);
    return options;
}

namespace {

// The edits (a letter added, dropped or changed) that turn one name into the other, letter case
// aside.
std::size_t distance(const std::string& a, const std::string& b) {
    const std::string x = rtl::asciiUpper(a);
    const std::string y = rtl::asciiUpper(b);
    // One row of the edit-distance table is enough: before round i, row[j] is the distance from
    // the first i - 1 letters of x to the first j of y.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // Saved before it is overwritten, as the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

}  // namespace

std::vector<std::string> unknownTransferKeys(const rtl::IniFile& parametri,
                                             const std::string& sezione) {
    std::vector<std::string> sentences;
    for (const std::string& key : parametri.readKeys(sezione)) {
        std::string nearest;
        std::size_t best = 0;
        for (const char* name : transferKeys) {
            const std::size_t edits = distance(key, name);
            // The empty test takes the first name whatever its distance, since `best` starts at 0.
            // On a tie the earlier name in transferKeys stays.
            if (nearest.empty() || edits < best) {
                nearest = name;
                best = edits;
            }
        }
        // Distance ignores letter case, so "aggiorna" counts as known.
        if (best == 0) {
            continue;
        }
        std::string sentence = key + " is not a key of a transfer section";
        // "Agiorna" is 1 edit from "Aggiorna" and gets the suggestion; "Host" is 5 from its
        // nearest, "Query", and gets the list.
        if (best <= 3) {
            sentence += " (did you mean " + nearest + "?)";
        } else {
            sentence +=
                " (the keys are Query, TabellaDestinazione, Aggiorna, Incrementale and "
                "ChiavePrimaria)";
        }
        sentences.push_back(sentence + "; a run passes it over");
    }
    return sentences;
}

}  // namespace corvane::jobs
