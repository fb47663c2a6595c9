#pragma once
/// The rules for putting a value into an ODBC connection text. A value holding ';', '{', '}',
/// '=' or a blank at either end could end its pair and add a key of its own, so it must be sent
/// braced ('}' doubled). Not every driver honours braces: SQLite3 and PostgreSQL keep them as
/// part of the value, so for those such a value cannot be sent at all. Plain values always go
/// bare, since those drivers would keep braces around them too.

#include <string>
#include <string_view>

namespace corvane::source {

/// True when `value` can only be sent braced.
bool needsBraces(const std::string& value);

/// `value` with every '}' doubled, as it stands between braces.
std::string doubledClosingBraces(std::string_view value);

/// `value` in braces, every '}' doubled.
std::string inBraces(const std::string& value);

/// True for the drivers that reach SQL Server: FreeTDS and Microsoft's ("SQL Server", "ODBC
/// Driver 18 for SQL Server", ...), by name or by the path of their library.
bool isSqlServerDriver(const std::string& driver);

/// True for the drivers known to read a braced value as the text inside the braces: FreeTDS and
/// Microsoft's SQL Server drivers. Any other driver is taken not to.
bool driverHonoursBraces(const std::string& driver);

}  // namespace corvane::source
