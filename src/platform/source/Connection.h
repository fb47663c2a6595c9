#pragma once
/// A read-only connection to the source database through ODBC, opened from its values; no login
/// prompt. The connection text is DRIVER={..};SERVER=..;[DATABASE=..;]UID=..;PWD=..[;PORT=..]
/// and then the further attributes (ConnectionAttributes.h), or, for a data source, DSN=.. with
/// only the values given (the data source holds the rest). Every value holding ';', '{', '}', '='
/// or an outer blank is braced ('}' doubled), so no value can add a key; with a driver that does
/// not honour braces such a value is refused before anything connects (see BracedValues.h). An
/// empty database is left out; the SQLite driver, which would take the whole text for its file's
/// name, is refused one, and is told never to create a missing file: connecting writes nothing. The
/// program only reads the source: the connection asks for read-only access where the driver offers
/// it and runs in manual-commit mode, and every query ends with a rollback, so whatever a
/// configured statement did is undone. SQLite is the exception: its driver would read whole results
/// in manual-commit mode, so it stays in auto-commit and the engine is switched to refuse every
/// write (PRAGMA query_only). Errors are OdbcError with the driver's whole diagnostic message.
/// Queries made on it must not outlive it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/source/ConnectionAttributes.h"

namespace corvane::source {

struct ConnectionValues {
    std::string driver;  // name of an installed ODBC driver, such as "FreeTDS" or "SQLite3"
    std::string server;
    std::string database;
    std::string user;
    std::string password;
    /// Sent as PORT={..} only when not empty, for drivers that take the port apart from the
    /// server (FreeTDS, PostgreSQL).
    std::string port;
    /// An ODBC data source (DSN) in place of the driver: sent as DSN=.. instead of DRIVER=..;
    /// `driver` is then the data source's driver (DataSources.h), which decides braces and
    /// options, and every empty value is left out.
    std::string dataSource = {};
    /// Sent after the values, each as its own NAME=VALUE.
    std::vector<ConnectionAttribute> attributes = {};
};

/// The values of a connection, named for messages.
enum class ConnectionKey { SERVER, DATABASE, USER, PASSWORD, PORT, DATA_SOURCE };

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionValues& values);
    bool isConnected() const;
    void close() noexcept;

    /// Undoes whatever the statements since the last rollback did. Called by Query at the end
    /// of every query; a failure leaves the work to the server, which undoes it at disconnect.
    void rollback() noexcept;

    /// The ODBC connection handle (SQLHDBC), for Query.
    void* getHandle() const;

    /// The first value that would need braces when the driver does not honour them; open()
    /// refuses such values.
    static std::optional<ConnectionKey> refusedValue(const ConnectionValues& values);
    /// The name of the first attribute whose value would need braces when the driver does not
    /// honour them; open() refuses such values too.
    static std::optional<std::string> refusedAttribute(const ConnectionValues& values);
    /// The value the driver cannot do without, when it is empty (the SQLite driver's database);
    /// open() refuses such values.
    static std::optional<ConnectionKey> missingValue(const ConnectionValues& values);
    /// The connection text's keyword for a value ("SERVER", "UID", ...).
    static const char* keyword(ConnectionKey key);
    /// The ODBC connection text for the values (what open() passes to the driver).
    static std::string connectionText(const ConnectionValues& values);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace corvane::source
