// Whole headless runs whose source is a PostgreSQL cluster on a port of its own, as an ERP's
// often is: the port reaches the driver from the parameter file (DBSORGENTE_ATTRIBUTI, or a
// data source named by DBSORGENTE_DSN that holds it), never from the environment.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/ArchiveSql.h"
#include "support/PostgresDatabase.h"
#include "support/PostgresPort.h"
#include "support/RunFolder.h"

namespace corvane::test {
namespace {

// A port on loopback that nothing listens on: bound, then released.
std::string closedPort() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so sin_port is 0, which asks the kernel to pick a free port at the bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The address still holds port 0 until this call writes back the one the kernel picked, so it
    // has to come after the bind and before the close. The port arrives in network byte order,
    // hence the ntohs below.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    return std::to_string(ntohs(address.sin_port));
}

// Each row of the table runs the program twice against the same database, a --check and then a
// transfer, and both must end with the same exit status.
TEST(CorvaneSourceRoute, APostgresSourceOnItsOwnPortIsReachedFromTheParameterFile) {
    std::string port;
    CORVANE_REQUIRE_POSTGRES(port);
    // What the runs know of the port comes from their parameter file alone.
    unsetenv("PGPORT");
    PostgresDatabase source(port, "app_route");
    source.run(
        "CREATE TABLE clienti (codice integer primary key, nome varchar(40));"
        "INSERT INTO clienti VALUES (1, 'Rossi'), (2, 'Bianchi');");
    const std::string database = source.connectionValues().database;
    const std::string closed = closedPort();
    const std::map<std::string, std::string> byDriver{{"DBSORGENTE_DRIVER", "PostgreSQL Unicode"},
                                                      {"DBSORGENTE_SERVER", "127.0.0.1"},
                                                      {"DBSORGENTE_DB", database},
                                                      {"DBSORGENTE_USER", "postgres"},
                                                      {"DBSORGENTE_PWD", "Segreto!42"}};
    // Every value for the data source is its own; the parameter file names it alone.
    const std::map<std::string, std::string> byDataSource{
        {"DBSORGENTE_DRIVER", ""}, {"DBSORGENTE_SERVER", ""},
        {"DBSORGENTE_DB", ""},     {"DBSORGENTE_USER", "postgres"},
        {"DBSORGENTE_PWD", ""},    {"DBSORGENTE_DSN", "corvane_erp"}};
    // The map is taken by value, so adding the key leaves the two base maps as they are for the
    // other rows.
    const auto with = [](std::map<std::string, std::string> keys, const std::string& attributes) {
        keys["DBSORGENTE_ATTRIBUTI"] = attributes;
        return keys;
    };
    const struct {
        const char* label;
        std::map<std::string, std::string> keys;
        // It also selects the route text expected from the check. In the override row the closed
        // port stands here and the live one in the attributes, so that row can succeed only if the
        // attribute wins.
        std::string dataSourcePort;  // of the data source in odbc.ini; none without one
        int status;
        // Empty for the rows that succeed. In the closed port row the mask is eight asterisks for
        // a password of ten characters, so the text sent does not give away its length.
        std::vector<std::string> said;  // lines of standard output, in order
    } cases[] = {
        {"the port as an attribute",
         with(byDriver, "Port=" + port + "; SSLmode = disable"),
         "",
         0,
         {}},
        {"the port in the data source", byDataSource, port, 0, {}},
        {"an attribute overrides the data source's",
         with(byDataSource, "Port=" + port),
         closed,
         0,
         {}},
        {"a closed port is named with the driver and the text sent, the password masked",
         with(byDriver, "Port=" + closed),
         "",
         1,
         {"Failed to connect to the source: ", "(the ODBC driver \"PostgreSQL Unicode\")",
          "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;DATABASE=" + database +
              ";UID=postgres;PWD=********;Port=" + closed + ";ReadOnly=1;"}},
        {"an unknown data source",
         with(byDataSource, ""),
         "",
         1,
         {"Failed to connect to SQL Server: DBSORGENTE_DSN: the ODBC driver manager knows no "
          "data source \"corvane_erp\""}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // A new folder and archive for each row: CLIENTI starts empty, which the "2 added, 0
        // skipped" below depends on.
        RunFolder folder("app-source-route");
        std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder.executable());
        folder.prepare(row.keys,
                       "[Clienti]\r\nQuery=SELECT codice, nome FROM clienti ORDER BY "
                       "codice\r\nTabellaDestinazione=CLIENTI\r\n");
        folder.createArchive(
            {"CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"});
        // The user's data sources; the system's (/etc/odbc.ini) stay listed beside them.
        const std::string odbcIni = folder.temp.write(
            "odbc.ini", row.dataSourcePort.empty()
                            ? "\n"
                            : "[corvane_erp]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"
                              "Port=" +
                                  row.dataSourcePort + "\nDatabase=" + database + "\n");
        // unixODBC reads the user's data sources from the file this variable names, in place of
        // the .odbc.ini in the home directory.
        const std::vector<std::string> environment{"ODBCINI=" + odbcIni};

        // The check goes first on purpose: had it written customers 1 and 2, the primary key would
        // keep the transfer after it from adding them.
        const auto check = runChild(folder.executable(), {"--check"}, environment);
        const auto run = runChild(folder.executable(), {}, environment);
        // The status means something only for a child that exited. A failure here leaves the whole
        // test, later rows included, while the EXPECT lines let the row go on.
        ASSERT_TRUE(run.exited) << run.err;
        EXPECT_EQ(run.status, row.status) << run.out << run.err;
        EXPECT_EQ(check.status, row.status) << check.out << check.err;
        EXPECT_EQ(run.out.find("Segreto!42"), std::string::npos) << run.out;
        if (row.status == 0) {
            // The unknown data source also has an empty port but ends with status 1, so it never
            // gets here.
            const std::string route = row.dataSourcePort.empty()
                                          ? "the ODBC driver \"PostgreSQL Unicode\""
                                          : "the ODBC data source \"corvane_erp\" (driver "
                                            "\"PostgreSQL Unicode\")";
            // The line end is part of the text sought, so nothing may follow the route on that
            // line.
            EXPECT_NE(check.out.find("ok    source: connects read-only through " + route + "\n"),
                      std::string::npos)
                << check.out;
            EXPECT_NE(run.err.find("  Clienti -> CLIENTI: 2 read, 2 added, 0 skipped"),
                      std::string::npos)
                << run.err;
            // Code and name are joined into one text per row, such as "1 Rossi". ORDER BY 1 sorts
            // that text, which agrees with the order of the codes while they have one digit.
            EXPECT_EQ(ArchiveFile(folder.archive())
                          .rows("SELECT CODICE || ' ' || NOME AS RIGA FROM CLIENTI ORDER BY 1"),
                      (std::vector<std::string>{"1 Rossi", "2 Bianchi"}));
        }
        // Each search starts where the previous text was found, so the texts must appear in the
        // order listed. A missing one has to stop the test, as no later search could succeed from
        // npos.
        std::size_t at = 0;
        for (const std::string& text : row.said) {
            at = run.out.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in:\n" << run.out;
        }
    }
}

}  // namespace
}  // namespace corvane::test
