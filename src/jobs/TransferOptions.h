#pragma once
/// The optional keys of a transfer section beside "Query" and "TabellaDestinazione":
/// "Aggiorna" (1: rows whose key the archive holds are updated where they differ,
/// TableCopier::update; 0 or absent: they are skipped, as by the copy) and "Incrementale" (a column
/// of the destination: the query reads only the rows past the archive's largest value of it, given
/// to it as :ULTIMO, IncrementalQuery.h). A section without them is copied as it always was.
/// "ChiavePrimaria" (ChiavePrimaria.h) is read with them; only the making of a missing table uses
/// it.

#include <string>
#include <vector>

namespace corvane::rtl {
class IniFile;
}

namespace corvane::jobs {

struct TransferOptions {
    bool aggiorna = false;
    /// The column named by "Incrementale"; empty when the section reads every row.
    std::string incrementale;
    /// The columns named by "ChiavePrimaria"; empty without a key.
    std::vector<std::string> chiavePrimaria;
    /// Why the section's keys cannot be used ("Aggiorna" neither 0 nor 1); empty when they can.
    std::string error;
};

TransferOptions readTransferOptions(const rtl::IniFile& parametri, const std::string& sezione);

/// The keys a transfer section knows, as the parameter file writes them.
inline constexpr const char* transferKeys[] = {"Query", "TabellaDestinazione", "Aggiorna",
                                               "Incrementale", "ChiavePrimaria"};

/// One sentence for each key of the section that no transfer knows (a run passes it over),
/// naming the known key it is nearest to: "Agiorna is not a key of a transfer section (did you
/// mean Aggiorna?); a run passes it over".
std::vector<std::string> unknownTransferKeys(const rtl::IniFile& parametri,
                                             const std::string& sezione);

}  // namespace corvane::jobs
