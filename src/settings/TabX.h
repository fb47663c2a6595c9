#pragma once
/// The TABX values and generators of an archive database that is already open: what the settings
/// service's ValoreTabX, SettaValoreTabX and ValoreGeneratore do once they have opened the
/// configured user's archive. A caller that opens the archive its own way, or must know more than
/// those results say (that no row matched, why a write failed), uses these. Errors of the reading
/// statements pass to the caller as FirebirdError.

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

namespace fb {
class Database;
}

/// TESTO of the first row named `nome` of user `utente`, or of all users (UTENTE NULL) when
/// `utente` is 0 or less; the empty text for a NULL TESTO; none when no row matches (a name
/// longer than the column included).
std::optional<std::string> readTabX(fb::Database& archive, const std::string& nome,
                                    std::int32_t utente);

/// Writes `valore` (an apostrophe stored as an acute accent) into the rows named `nome` of user
/// `utente` (with `utente` 0 or less, every row of the name), or adds a row when there is none,
/// and commits. None when written; the database's message when the insert, update or commit
/// failed.
std::optional<std::string> writeTabX(fb::Database& archive, const std::string& nome,
                                     const std::string& valore, std::int32_t utente);

/// The next value of generator `nome`, in decimal; none, with no statement run, when the name is
/// not a plain identifier.
std::optional<std::string> nextGeneratorValue(fb::Database& archive, const std::string& nome);

}  // namespace corvane
