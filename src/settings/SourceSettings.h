#pragma once
/// The source's connection as section CONFIG gives it, in one place for the run, its check and
/// corvane-settings: DBSORGENTE_SERVER, _DB, _USER and _PWD; the ODBC driver (DBSORGENTE_DRIVER,
/// default the platform's) or an ODBC data source in its place (DBSORGENTE_DSN, whose driver the
/// driver manager names); and the driver's further attributes (DBSORGENTE_ATTRIBUTI, such as
/// "Port=1433;Encrypt=yes"). Errors are Error, naming the key of the parameter file.

#include <string>

#include "platform/source/Connection.h"
#include "settings/ConfigSection.h"

namespace corvane {

/// The connection values of `config`. Throws when DBSORGENTE_ATTRIBUTI cannot be read or no data
/// source is called as DBSORGENTE_DSN says.
source::ConnectionValues sourceValues(const ConfigSection& config);

/// Throws, before anything connects, when a value would need braces that its driver does not
/// honour (it could add a key of its own), or the driver cannot do without an empty one. The
/// message names the key and the driver, and holds no value.
void refuseUnsafeSourceValues(const source::ConnectionValues& values);

/// Whom the connection asks, for messages: the ODBC driver "FreeTDS", or the ODBC data source
/// "erp" (driver "PostgreSQL Unicode").
std::string sourceRoute(const source::ConnectionValues& values);

/// The key of section CONFIG that holds a connection value.
const char* sourceKey(source::ConnectionKey key);

}  // namespace corvane
