#pragma once
/// The ODBC data sources (DSNs) the driver manager knows: the user's and the system's
/// (odbc.ini; on Windows the ODBC administrator's). A data source names its driver, and the
/// connection needs that name before it connects: whether the driver takes braced values, and
/// which of its options apply, depend on it. Throws OdbcError when the driver manager fails.

#include <optional>
#include <string>

namespace corvane::source {

/// The driver of the data source `name` (compared without regard to ASCII case) as the driver
/// manager describes it: the driver's name in odbcinst.ini, or the path of its library when
/// odbc.ini gives one. None when no data source has that name.
std::optional<std::string> dataSourceDriver(const std::string& name);

}  // namespace corvane::source
