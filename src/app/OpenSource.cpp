#include <exception>
#include <optional>

#include "app/PasswordMask.h"
#include "app/TSincroForm.h"
#include "platform/rtl/Error.h"
#include "platform/source/DefaultDriver.h"

namespace corvane {

namespace {

// The connection text in the provider's form, with the password given separately so that the
// memo's copy can carry the mask in its place.
std::string testoConnessione(const source::ConnectionValues& valori, std::string_view password) {
    return "Provider=SQLOLEDB;Data Source=" + valori.server + ";" +
           "Initial Catalog=" + valori.database + ";" + "User ID=" + valori.user + ";" +
           "Password=" + std::string(password) + ";";
}

// The parameter-file key that holds a connection value.
const char* chiaveParametro(source::ConnectionKey key) {
    switch (key) {
        case source::ConnectionKey::SERVER:
            return "DBSORGENTE_SERVER";
        case source::ConnectionKey::DATABASE:
            return "DBSORGENTE_DB";
        case source::ConnectionKey::USER:
            return "DBSORGENTE_USER";
        case source::ConnectionKey::PASSWORD:
            return "DBSORGENTE_PWD";
        case source::ConnectionKey::PORT:
            break;
    }
    return "the port";
}

}  // namespace

// The provider-form text is what the memo shows on failure; the source layer is given the values
// themselves and never parses that text.
bool TSincroForm::openSource() {
    source::Connection* ADOConnection = theRun.sourceConnection();
    std::optional<source::ConnectionValues> impostati;
    std::string password;
    try {
        source::ConnectionValues valori;
        valori.server = Config.sorgenteServer;
        valori.database = Config.sorgenteDatabase;
        valori.user = Config.sorgenteUtente;
        valori.password = Config.sorgentePassword;
        password = valori.password;
        valori.driver = Config.sorgenteDriver.value_or(source::defaultDriver);
        impostati = valori;

        // Such a value could add a key of its own to the driver's connection text.
        if (const auto rifiutato = source::Connection::refusedValue(valori)) {
            throw Error(std::string(chiaveParametro(*rifiutato)) +
                        " holds ';', '{', '}', '=' or a blank at an end, which the "
                        "ODBC driver \"" +
                        valori.driver + "\" cannot take safely; nothing was connected");
        }
        ADOConnection->open(valori);
        if (!ADOConnection->isConnected()) {
            appendMemoLine("Connessine SQL Server fallita");
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        // A driver may quote the connection back, so its message is cleaned too.
        appendMemoLine("Failed to connect to SQL Server: " + maskPassword(error.what(), password));
        std::string mostrato;
        if (impostati) {
            // The other values could be the password as well (a user named like it, say).
            source::ConnectionValues visibili = *impostati;
            visibili.server = maskPassword(visibili.server, password);
            visibili.database = maskPassword(visibili.database, password);
            visibili.user = maskPassword(visibili.user, password);
            mostrato = testoConnessione(visibili, mascheraPassword);
        }
        appendMemoLine(mostrato);
        return false;
    }
}

}  // namespace corvane
