#pragma once
/// The values of a source query's '?' markers, bound to its statement with SQLBindParameter: each
/// in the C form of its kind and described to the driver with its SQL type (see QueryParameter.h).
/// The driver reads the buffers when the statement runs, so the object must outlive the execution;
/// the statement must not outlive it either. Errors are OdbcError.

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "platform/source/QueryParameter.h"
#include "platform/source/WideText.h"

namespace corvane::source {

class OdbcHandle;

class ParameterBuffers {
public:
    /// Binds `parameters` in order to markers 1, 2, ... of `statement`.
    void bind(const OdbcHandle& statement, const std::vector<QueryParameter>& parameters);

private:
    struct Buffer {
        SQLBIGINT integer = 0;
        double number = 0;
        SQL_DATE_STRUCT date{};
        SQL_TIMESTAMP_STRUCT timestamp{};
        std::string narrow;
        WideString wide;
        SQLLEN length = 0;
    };
    // Never resized once bound: the driver holds the addresses.
    std::vector<Buffer> buffers;
};

}  // namespace corvane::source
