#pragma once
/// The ODBC driver used for the source when the parameter file names none: the one that reaches
/// SQL Server on this platform.

namespace corvane::source {

#ifdef _WIN32
inline constexpr const char* defaultDriver = "SQL Server";
#else
inline constexpr const char* defaultDriver = "FreeTDS";
#endif

}  // namespace corvane::source
