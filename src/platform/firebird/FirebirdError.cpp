#include "platform/firebird/FirebirdError.h"

#include <utility>

namespace corvane::fb {

FirebirdError::FirebirdError(const std::string& message, long iscCode, std::string sqlState)
    : Error(message), code(iscCode), state(std::move(sqlState)) {}

}  // namespace corvane::fb
