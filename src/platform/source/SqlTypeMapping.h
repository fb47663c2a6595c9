#pragma once
/// How a source column's ODBC description decides its field type, and which ODBC SQL types
/// SQL Server adds beyond the standard ones (FreeTDS reports them as Microsoft's driver does).

#include <sql.h>

#include <cstddef>

#include "platform/source/FieldType.h"

namespace corvane::source {

constexpr SQLSMALLINT SQL_SERVER_VARIANT = -150;
constexpr SQLSMALLINT SQL_SERVER_XML = -152;
constexpr SQLSMALLINT SQL_SERVER_TIME = -154;

struct ColumnDescription {
    SQLSMALLINT sqlType = 0;
    std::size_t size = 0;   // characters, bytes or precision, as the driver reports it
    SQLSMALLINT scale = 0;  // decimal digits
    bool isUnsigned = false;
};

FieldType fieldTypeOf(const ColumnDescription& column);

}  // namespace corvane::source
