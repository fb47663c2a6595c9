#pragma once
/// The Firebird client library, loaded when first needed and by name, the same way on every
/// system: `fbclient.dll` on Windows (beside the program or on the PATH, as the system looks for
/// a library), `libfbclient.so.2` elsewhere (the build names both, CMakeLists.txt). Nothing links
/// the client, so a machine without it still starts the program; what needs the client then fails
/// with a FirebirdError that names the library, never with the loader's own end of the process. The
/// library stays loaded until the process ends.

#include <firebird/Interface.h>

#include <cstdint>
#include <string>

#include "platform/firebird/FirebirdError.h"

namespace corvane::fb {

/// The client library cannot be loaded, or is not a Firebird 3 client: nothing that needs the
/// client can work, so no caller takes this for a database that is merely missing.
class ClientLibraryError : public FirebirdError {
public:
    explicit ClientLibraryError(const std::string& message) : FirebirdError(message) {}
};

/// The client's master interface. Raises ClientLibraryError naming the library when it cannot be
/// loaded or does not have the entry point; a later call tries again.
Firebird::IMaster* clientMaster();

/// The client's fb_sqlstate(): the SQLSTATE of a status vector into `state`
/// (FB_SQLSTATE_SIZE characters).
void clientSqlState(char* state, const std::intptr_t* errors);

}  // namespace corvane::fb
