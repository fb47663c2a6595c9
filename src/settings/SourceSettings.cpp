/*
 * Turns the source keys of section CONFIG into the values an ODBC connection takes, and refuses
 * those the driver cannot carry. sourceValues comes first and settles the driver, on its own or
 * through a data source; refuseUnsafeSourceValues then checks the result, and sourceRoute words it
 * for messages. Nothing here opens the connection. sourceKey leads from a connection value back to
 * its key in the file, so that errors speak of what the administrator wrote.
 */
#include "settings/SourceSettings.h"

#include <exception>

#include "platform/rtl/Error.h"
#include "platform/source/ConnectionAttributes.h"
#include "platform/source/DataSources.h"
#include "platform/source/DefaultDriver.h"

namespace corvane {

source::ConnectionValues sourceValues(const ConfigSection& config) {
    source::ConnectionValues values;
    values.server = config.sorgenteServer;
    values.database = config.sorgenteDatabase;
    values.user = config.sorgenteUtente;
    values.password = config.sorgentePassword;
    values.driver = config.sorgenteDriver.value_or(source::defaultDriver);
    // The parser's error does not say which key it was reading, so it is thrown again with the key
    // in front.
    try {
        values.attributes = source::parseConnectionAttributes(config.sorgenteAttributi);
    } catch (const Error& error) {
        throw Error(std::string("DBSORGENTE_ATTRIBUTI: ") + error.what() +
                    "; nothing was connected");
    }
    // A data source wins over DBSORGENTE_DRIVER: the driver set above is replaced by the one the
    // driver manager gives for it, so later checks and messages concern the driver really used.
    if (!config.sorgenteDsn.empty()) {
        const auto driver = source::dataSourceDriver(config.sorgenteDsn);
        if (!driver) {
            throw Error("DBSORGENTE_DSN: the ODBC driver manager knows no data source \"" +
                        config.sorgenteDsn +
                        "\" (odbc.ini; \"odbcinst -q -s\" lists them); nothing was connected");
        }
        values.dataSource = config.sorgenteDsn;
        values.driver = *driver;
    }
    return values;
}

void refuseUnsafeSourceValues(const source::ConnectionValues& values) {
    const std::string unsafe =
        " holds ';', '{', '}', '=' or a blank at an end, which the ODBC driver \"" + values.driver +
        "\" cannot take safely; nothing was connected";
    // The checks run in this order and the first failure ends them: one message names one key,
    // even when several values are wrong.
    if (const auto refused = source::Connection::refusedValue(values)) {
        throw Error(sourceKey(*refused) + unsafe);
    }
    if (const auto refused = source::Connection::refusedAttribute(values)) {
        throw Error("DBSORGENTE_ATTRIBUTI: the value of " + *refused + unsafe);
    }
    // An empty value is refused only when this driver needs it.
    if (const auto missing = source::Connection::missingValue(values)) {
        throw Error(std::string(sourceKey(*missing)) + " is empty, and the ODBC driver \"" +
                    values.driver + "\" needs it; nothing was connected");
    }
}

std::string sourceRoute(const source::ConnectionValues& values) {
    if (values.dataSource.empty()) {
        return "the ODBC driver \"" + values.driver + "\"";
    }
    return "the ODBC data source \"" + values.dataSource + "\" (driver \"" + values.driver + "\")";
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a ConnectionKey is added.
const char* sourceKey(source::ConnectionKey key) {
    switch (key) {
        case source::ConnectionKey::SERVER:
            return "DBSORGENTE_SERVER";
        case source::ConnectionKey::DATABASE:
            return "DBSORGENTE_DB";
        case source::ConnectionKey::USER:
            return "DBSORGENTE_USER";
        case source::ConnectionKey::PASSWORD:
            return "DBSORGENTE_PWD";
        case source::ConnectionKey::DATA_SOURCE:
            return "DBSORGENTE_DSN";
        // The port has no key of its own in ConfigSection; it can only come among the attributes,
        // so words stand in for a key.
        case source::ConnectionKey::PORT:
            break;
    }
    return "the port";
}

}  // namespace corvane
