#pragma once
/// How this system's Firebird gets its embedded engine, the part of the client that opens a
/// database file on this machine's own disks without a server. A client without it still reaches
/// every server; only local names fail ("unavailable database", FirebirdError::noProvider()).

#include <string>

namespace corvane::fb {

/// Why a local name cannot be opened here, as a clause ("the Firebird embedded engine ... is not
/// installed"), in the words of this system's installation: the package on Linux, the client's
/// folder on Windows.
std::string embeddedEngineMissing();

}  // namespace corvane::fb
