#include <exception>
#include <optional>
#include <stdexcept>

#include "app/PasswordMask.h"
#include "app/TSincroForm.h"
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
    TZevIni22* ZevIni22 = theRun.settings();
    source::Connection* ADOConnection = theRun.sourceConnection();
    std::optional<source::ConnectionValues> impostati;
    std::string password;
    motivoSorgente.clear();
    try {
        source::ConnectionValues valori;
        valori.server = ZevIni22->ValoreConfigIni("DBSORGENTE_SERVER", "");
        valori.database = ZevIni22->ValoreConfigIni("DBSORGENTE_DB", "");
        valori.user = ZevIni22->ValoreConfigIni("DBSORGENTE_USER", "");
        valori.password = ZevIni22->ValoreConfigIni("DBSORGENTE_PWD", "");
        password = valori.password;
        valori.driver = ZevIni22->ValoreConfigIni("DBSORGENTE_DRIVER", source::defaultDriver);
        impostati = valori;

        // Such a value could add a key of its own to the driver's connection text.
        if (const auto rifiutato = source::Connection::refusedValue(valori)) {
            throw std::runtime_error(std::string(chiaveParametro(*rifiutato)) +
                                     " holds ';', '{', '}', '=' or a blank at an end, which the "
                                     "ODBC driver \"" +
                                     valori.driver +
                                     "\" cannot take safely; nothing was connected");
        }
        if (const auto mancante = source::Connection::missingValue(valori)) {
            throw std::runtime_error(std::string(chiaveParametro(*mancante)) +
                                     " is empty, and the ODBC driver \"" + valori.driver +
                                     "\" needs it; nothing was connected");
        }
        ADOConnection->open(valori);
        if (!ADOConnection->isConnected()) {
            motivoSorgente = "Connessine SQL Server fallita";
            appendMemoLine(motivoSorgente);
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        // A driver may quote the connection back, so its message is cleaned too.
        motivoSorgente = "Failed to connect to SQL Server: " + maskPassword(error.what(), password);
        appendMemoLine(motivoSorgente);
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
