#pragma once
/// An error reported by the ODBC driver manager or a driver. what() holds every diagnostic
/// record's message text, in order, joined by "\n"; records() keeps SQLSTATE and native code.

#include <string>
#include <vector>

#include "platform/rtl/Error.h"

namespace corvane::source {

struct OdbcDiagnostic {
    std::string sqlState;
    long nativeError = 0;
    std::string message;
};

class OdbcError : public Error {
public:
    OdbcError(const std::string& message, std::vector<OdbcDiagnostic> records = {});
    const std::vector<OdbcDiagnostic>& records() const { return diagnostics; }

private:
    std::vector<OdbcDiagnostic> diagnostics;
};

}  // namespace corvane::source
