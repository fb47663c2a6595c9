#include "platform/source/Connection.h"

#include <sqlext.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/rtl/TextCase.h"
#include "platform/source/BracedValues.h"
#include "platform/source/OdbcError.h"
#include "platform/source/OdbcHandle.h"
#include "platform/source/WideText.h"

namespace corvane::source {

namespace {

// Long enough for a person to notice, short enough that a closed port does not stall a
// scheduled run for the driver's own default.
constexpr SQLULEN LOGIN_TIMEOUT_SECONDS = 15;

std::string valueText(const std::string& value) {
    return needsBraces(value) ? inBraces(value) : value;
}

std::array<std::pair<ConnectionKey, const std::string*>, 6> keyedValues(
    const ConnectionValues& values) {
    return {{{ConnectionKey::DATA_SOURCE, &values.dataSource},
             {ConnectionKey::SERVER, &values.server},
             {ConnectionKey::DATABASE, &values.database},
             {ConnectionKey::USER, &values.user},
             {ConnectionKey::PASSWORD, &values.password},
             {ConnectionKey::PORT, &values.port}}};
}

bool startsWithText(const std::string& driver, std::string_view prefix) {
    return rtl::sameTextAscii(std::string_view(driver).substr(0, prefix.size()), prefix);
}

bool isSqlite(const std::string& driver) {
    return startsWithText(driver, "SQLite");
}

// Options of particular drivers. The SQLite ODBC driver reads a whole result into memory before
// the first row unless told to step through it; a copy of a large table would then grow with the
// table; and it creates a database file that is not there unless told not to, and the source is
// only ever read. psqlODBC refuses every statement but a SELECT on a connection marked read-only.
std::string driverOptions(const std::string& driver) {
    if (isSqlite(driver)) {
        return "StepAPI=1;NoCreat=1;";
    }
    if (startsWithText(driver, "PostgreSQL")) {
        return "ReadOnly=1;";
    }
    return "";
}

}  // namespace

struct Connection::Impl {
    OdbcHandle environment;
    OdbcHandle connection;
    bool connected = false;
};

Connection::Connection() : impl(std::make_unique<Impl>()) {}

Connection::~Connection() {
    close();
}

std::optional<ConnectionKey> Connection::refusedValue(const ConnectionValues& values) {
    if (driverHonoursBraces(values.driver)) {
        return std::nullopt;
    }
    for (const auto& [key, value] : keyedValues(values)) {
        if (needsBraces(*value)) {
            return key;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Connection::refusedAttribute(const ConnectionValues& values) {
    if (driverHonoursBraces(values.driver)) {
        return std::nullopt;
    }
    for (const ConnectionAttribute& attribute : values.attributes) {
        if (needsBraces(attribute.value)) {
            return attribute.name;
        }
    }
    return std::nullopt;
}

const char* Connection::keyword(ConnectionKey key) {
    switch (key) {
        case ConnectionKey::SERVER:
            return "SERVER";
        case ConnectionKey::DATABASE:
            return "DATABASE";
        case ConnectionKey::USER:
            return "UID";
        case ConnectionKey::PASSWORD:
            return "PWD";
        case ConnectionKey::PORT:
            return "PORT";
        case ConnectionKey::DATA_SOURCE:
            return "DSN";
    }
    return "";
}

std::optional<ConnectionKey> Connection::missingValue(const ConnectionValues& values) {
    // Without a database the SQLite driver takes the whole connection text for the file's name.
    if (isSqlite(values.driver) && values.database.empty()) {
        return ConnectionKey::DATABASE;
    }
    return std::nullopt;
}

std::string Connection::connectionText(const ConnectionValues& values) {
    const bool viaDataSource = !values.dataSource.empty();
    std::string text = viaDataSource ? "DSN=" + valueText(values.dataSource) + ";"
                                     : "DRIVER=" + inBraces(values.driver) + ";";
    for (const auto& [key, value] : keyedValues(values)) {
        if (key == ConnectionKey::DATA_SOURCE) {
            continue;
        }
        // An empty port or database is left out: the driver's default applies, and no driver
        // is handed an empty name to make something of. A data source holds every value it is
        // not given.
        const bool optional =
            viaDataSource || key == ConnectionKey::PORT || key == ConnectionKey::DATABASE;
        if (!optional || !value->empty()) {
            text += std::string(keyword(key)) + "=" + valueText(*value) + ";";
        }
    }
    for (const ConnectionAttribute& attribute : values.attributes) {
        text += attribute.name + "=" + valueText(attribute.value) + ";";
    }
    return text + driverOptions(values.driver);
}

void Connection::open(const ConnectionValues& values) {
    close();
    if (const auto refused = refusedValue(values)) {
        throw OdbcError(std::string("The value of ") + keyword(*refused) +
                        " holds ';', '{', '}', '=' or a blank at an end, and the ODBC driver \"" +
                        values.driver + "\" does not take braced values: nothing was connected");
    }
    if (const auto refused = refusedAttribute(values)) {
        throw OdbcError("The value of the attribute " + *refused +
                        " holds ';', '{', '}', '=' or a blank at an end, and the ODBC driver \"" +
                        values.driver + "\" does not take braced values: nothing was connected");
    }
    if (const auto missing = missingValue(values)) {
        throw OdbcError(std::string("The value of ") + keyword(*missing) +
                        " is empty, and the ODBC driver \"" + values.driver +
                        "\" needs it: nothing was connected");
    }
    OdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE, SQL_HANDLE_ENV);
    environment.check(SQLSetEnvAttr(environment.getHandle(), SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                      "SQLSetEnvAttr");
    OdbcHandle connection(SQL_HANDLE_DBC, environment.getHandle(), SQL_HANDLE_ENV);
    connection.check(SQLSetConnectAttrW(connection.getHandle(), SQL_ATTR_LOGIN_TIMEOUT,
                                        reinterpret_cast<SQLPOINTER>(LOGIN_TIMEOUT_SECONDS), 0),
                     "SQLSetConnectAttr");
    WideString text = toWide(connectionText(values));
    const SQLRETURN result = SQLDriverConnectW(connection.getHandle(), nullptr, text.data(),
                                               static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                                               nullptr, SQL_DRIVER_NOPROMPT);
    // The text holds the password; do not leave it in freed memory longer than needed.
    std::fill(text.begin(), text.end(), SQLWCHAR{0});
    connection.check(result, "SQLDriverConnect");
    impl->environment = std::move(environment);
    impl->connection = std::move(connection);
    impl->connected = true;
    try {
        if (isSqlite(values.driver)) {
            // In manual-commit mode the SQLite driver reads a whole result before the first row,
            // whatever StepAPI says; the engine's own read-only switch guards the file instead.
            OdbcHandle statement(SQL_HANDLE_STMT, impl->connection.getHandle(), SQL_HANDLE_DBC);
            WideString pragma = toWide("PRAGMA query_only = 1");
            statement.check(SQLExecDirectW(statement.getHandle(), pragma.data(),
                                           static_cast<SQLINTEGER>(pragma.size())),
                            "SQLExecDirect(PRAGMA query_only)");
        } else {
            // Not every driver has a read-only mode: one that refuses the request is left as it
            // is, the rollback after every query holds anyway.
            SQLSetConnectAttrW(impl->connection.getHandle(), SQL_ATTR_ACCESS_MODE,
                               reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
            impl->connection.check(
                SQLSetConnectAttrW(impl->connection.getHandle(), SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                "SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT)");
        }
    } catch (...) {
        close();
        throw;
    }
}

bool Connection::isConnected() const {
    if (!impl->connected) {
        return false;
    }
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN result = SQLGetConnectAttrW(impl->connection.getHandle(),
                                                SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    // A driver that cannot tell is taken at its word that the connection was opened.
    return !(SQL_SUCCEEDED(result) && dead == SQL_CD_TRUE);
}

void Connection::rollback() noexcept {
    if (impl->connected) {
        SQLEndTran(SQL_HANDLE_DBC, impl->connection.getHandle(), SQL_ROLLBACK);
    }
}

void Connection::close() noexcept {
    if (impl->connected) {
        // The driver manager refuses to disconnect inside a transaction.
        rollback();
        // A failed disconnect leaves nothing to recover; freeing the handle ends it anyway.
        SQLDisconnect(impl->connection.getHandle());
        impl->connected = false;
    }
    impl->connection.reset();
    impl->environment.reset();
}

void* Connection::getHandle() const {
    return impl->connection.getHandle();
}

}  // namespace corvane::source
