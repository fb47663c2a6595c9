/*
 * Hands out the version text that the build defines as CORVANE_VERSION.
 */
#include "platform/rtl/Version.h"

namespace corvane::rtl {

const char* programVersion() {
    return CORVANE_VERSION;
}

}  // namespace corvane::rtl
