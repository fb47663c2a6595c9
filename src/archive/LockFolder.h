#pragma once
/// The embedded engine's lock folder (FIREBIRD_LOCK; the package's units use /run/corvane/lock)
/// is shared by every process that opens a local database. A process of another user (root
/// running isql-fb or corvane-settings there) leaves files in it that the sites' user may not
/// open, and from then on every local database fails with an I/O error on one of those files.
/// Such an error is told by its code and by the file it names (not the database's own), and said
/// as what stands in the way and the one command that mends it.

#include <string>

#include "platform/firebird/FirebirdError.h"

namespace corvane {

/// For an error met opening or creating the local database `database`: when it is the engine's
/// I/O error on a file of another folder than the database's, a sentence that names that folder,
/// the file, its owner and this process's user, and ends with "; fix, as root: ..."; otherwise
/// empty.
std::string lockFolderProblem(const fb::FirebirdError& error, const std::string& database);

}  // namespace corvane
