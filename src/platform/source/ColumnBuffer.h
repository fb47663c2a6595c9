#pragma once
/// How one result column is read from the driver: the C type it is bound as, and its storage
/// for a block of rows (column-wise binding). Columns without a usable bound (long text, long
/// binary, size unknown or above 8,000, or a type whose name is a long type's, such as NTEXT or
/// BLOB, whatever size the driver declares for it) are read row by row with SQLGetData instead,
/// in as many calls as the value takes: the declared size only sizes the first call, it never
/// limits the value. Such a column makes the whole result row-by-row, since block fetches and
/// SQLGetData do not mix portably. A bounded column whose value turns out longer than its
/// declared size is an error naming the column.

#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/source/OdbcHandle.h"
#include "platform/source/SourceValue.h"
#include "platform/source/SqlTypeMapping.h"

namespace corvane::source {

struct ColumnPlan {
    SQLSMALLINT cType = 0;
    SourceValue::Kind kind = SourceValue::Kind::TEXT;
    SQLLEN elementBytes = 0;  // bytes of one row's value in a block buffer; of the first read
                              // of a long value
    bool isLong = false;      // no bounded buffer fits: read with SQLGetData
};

/// `typeName` is the data source's own name of the column's type ("NTEXT", "int4").
ColumnPlan planColumn(const ColumnDescription& column, std::string_view typeName);

class ColumnBuffer {
public:
    ColumnBuffer(std::string columnName, const ColumnPlan& plan, std::size_t rows);

    /// The storage must stay where it is while bound, so bind only once every buffer exists.
    void bind(const OdbcHandle& statement, SQLUSMALLINT columnNumber);
    SourceValue valueAt(std::size_t row) const;

private:
    std::string name;
    ColumnPlan plan;
    std::vector<unsigned char> data;
    std::vector<SQLLEN> indicators;
};

/// Reads the column of the current row with SQLGetData (columns must be read in order).
SourceValue readColumn(const OdbcHandle& statement, SQLUSMALLINT columnNumber,
                       const ColumnPlan& plan);

}  // namespace corvane::source
