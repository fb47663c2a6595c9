#include "platform/firebird/EmbeddedEngine.h"

namespace corvane::fb {

std::string embeddedEngineMissing() {
#ifdef _WIN32
    // The client of Firebird's zip kit, or its installer's "Client" component, reaches servers
    // only: the engine is the plugins folder beside fbclient.dll.
    return "the Firebird embedded engine is not installed on this machine (the plugins folder "
           "beside fbclient.dll, or Firebird's \"Server\" component)";
#else
    return "the Firebird embedded engine (Engine12, Debian package firebird3.0-server-core) is "
           "not installed";
#endif
}

}  // namespace corvane::fb
