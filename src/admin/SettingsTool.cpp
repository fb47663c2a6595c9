/*
 * Runs one command of the settings tool and turns its outcome into an exit status. The arguments
 * are parsed first, then help is answered, then the administrator check may refuse, and only after
 * that is the settings service built and the command dispatched. The helpers signal trouble by
 * throwing, and one handler at the end prints the reason on err. Results go to out, so a script
 * can read them apart from the messages.
 */
#include "admin/SettingsTool.h"

#include <exception>
#include <stdexcept>

#include "admin/Command.h"
#include "admin/ConfiguredArchive.h"
#include "admin/CreateTables.h"
#include "admin/Failure.h"
#include "admin/Init.h"
#include "admin/Usage.h"
#include "archive/Connector.h"
#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/HeadlessDesktop.h"
#include "settings/InstalledSite.h"
#include "settings/TZevIni22.h"
#include "settings/TabX.h"

namespace corvane::admin {

namespace {

constexpr const char* fileParametri = "ParametriCorvane.ini";

/// The configured user and company, as the settings service reads them from section CONFIG.
std::string utenteIni(const TZevIni22& service) {
    return service.config().utenteOZero();
}

std::string dittaIni(const TZevIni22& service) {
    return service.config().dittaOPredefinita();
}

// The returned path is not needed by these callers; they rely on the call throwing unless the
// database is connected.
void apriArchivio(TZevIni22& service, ui::Desktop& desktop, fb::Database& database) {
    apriArchivioConfigurato(service, desktop, database);
}

std::string getTabX(TZevIni22& service, ui::Desktop& desktop, const Command& command) {
    fb::Database database;
    apriArchivio(service, desktop, database);
    // User 0 stands for all users and is what a command without --user asks for.
    const std::int32_t utente = command.user.value_or(0);
    const auto valore = readTabX(database, command.name, utente);
    if (!valore) {
        throw Failure("no TABX value " + command.name +
                      (utente > 0 ? " of user " + std::to_string(utente) : " of all users"));
    }
    return *valore;
}

void setTabX(TZevIni22& service, ui::Desktop& desktop, const Command& command) {
    fb::Database database;
    apriArchivio(service, desktop, database);
    // The result is an error text or nothing, the reverse of readTabX, where a filled result means
    // success.
    const auto errore = writeTabX(database, command.name, command.value, command.user.value_or(0));
    if (errore) {
        throw Failure("the TABX value " + command.name + " was not written: " + *errore);
    }
}

std::string generator(TZevIni22& service, ui::Desktop& desktop, const Command& command) {
    // Checked before the archive is opened, so an unusable name fails without a connection. A name
    // beginning with a digit is one such case.
    if (!fb::isPlainIdentifier(command.name)) {
        throw Failure("no value drawn: '" + command.name +
                      "' must be a plain generator name (letters A to Z, digits, _ and $, "
                      "beginning with a letter)");
    }
    fb::Database database;
    apriArchivio(service, desktop, database);
    const auto valore = nextGeneratorValue(database, command.name);
    if (!valore) {
        throw Failure("no value drawn from the generator " + command.name);
    }
    return *valore;
}

void setCompany(TZevIni22& service, const Command& command) {
    // A result of 0 means that no row matched the user. command.user must be filled, which is the
    // parser's duty for this command.
    if (service.setUserCompany(*command.user, command.value) == 0) {
        throw Failure("no user number " + std::to_string(*command.user) +
                      " in UTENTI: no company was recorded");
    }
}

void login(TZevIni22& service, const Command& command, std::ostream& out,
           const PasswordSource& password) {
    const auto secret = password();
    // The end of input is not the same as an empty password: an empty one is passed on to the
    // service, which decides.
    if (!secret) {
        throw Failure("no password on standard input");
    }
    const TUserLogin utente = service.LoginVessiUser(command.name, *secret);
    // The message does not tell whether the name or the password was wrong.
    if (!utente.Valido) {
        throw Failure("login refused");
    }
    out << "Id=" << utente.Id << "\nNome=" << utente.Nome << "\nDitta=" << utente.Ditta << '\n';
}

void setSetting(TZevIni22& service, const Command& command) {
    service.SettaValoreVessiUser(command.name, command.value);
    // The write drops its own errors and finds no row silently: read it back to know. A line
    // break cannot be a stored value, so as the default it tells a missing key from an empty one.
    if (service.ValoreVessiUser(command.name, "\n") != command.value) {
        throw Failure("the setting was not stored for " + utenteConfigurato(service) +
                      " (is there a row for that user in UTENTI?)");
    }
}

// A user number the user database has a row for: a script must tell a missing user (or key)
// from an empty value.
void requireUser(TZevIni22& service, const std::string& utente) {
    // A text that is not a number fails in the same way as a number without a row, since
    // utenteEsiste can only be asked about a number.
    const auto numero = rtl::tryStrToInt(utente);
    if (!numero || !service.utenteEsiste(*numero)) {
        throw Failure("no user number " + utente + " in UTENTI of the user database " +
                      service.nomeDatabaseUtenti());
    }
}

std::string getSetting(TZevIni22& service, const Command& command) {
    // The two options replace the configured values independently: with --user 3 alone, the
    // company still comes from CONFIG.
    const std::string utente = command.user ? std::to_string(*command.user) : utenteIni(service);
    const std::string ditta = command.company ? *command.company : dittaIni(service);
    // A line break cannot be a stored value: as the default it tells a missing key.
    const std::string valore = service.ValoreVessiUser(utente, ditta, command.name, "\n");
    if (valore == "\n") {
        // Asked first so that a missing user gets its own message. When the call returns, the user
        // exists and it is the key that is missing for this company.
        requireUser(service, utente);
        throw Failure("no setting " + command.name + " for user " + utente + ", company " + ditta);
    }
    return valore;
}

std::vector<std::string> companies(TZevIni22& service, const Command& command) {
    const auto ditte = service.ElencoDitteUtente(*command.user);
    // An empty list can mean two things. For a user that does not exist requireUser throws; for
    // one that does, the empty list is the answer and the command succeeds without printing a
    // line.
    if (ditte.empty()) {
        requireUser(service, std::to_string(*command.user));
    }
    return ditte;
}

// The commands that fetch a value have it complete before writing to out, so one that throws
// prints no partial result. init and create-tables instead report step by step as they go.
void run(TZevIni22& service, ui::Desktop& desktop, const Command& command, std::ostream& out,
         std::ostream& err, const PasswordSource& password) {
    switch (command.action) {
        case Action::HELP:
            out << usageText();
            break;
        case Action::LOGIN:
            login(service, command, out, password);
            break;
        case Action::COMPANIES:
            for (const std::string& ditta : companies(service, command)) {
                out << ditta << '\n';
            }
            break;
        case Action::SET_COMPANY:
            setCompany(service, command);
            break;
        case Action::GET_SETTING:
            out << getSetting(service, command) << '\n';
            break;
        case Action::SET_SETTING:
            setSetting(service, command);
            break;
        case Action::GET_TABX:
            out << getTabX(service, desktop, command) << '\n';
            break;
        case Action::SET_TABX:
            setTabX(service, desktop, command);
            break;
        case Action::GENERATOR:
            out << generator(service, desktop, command) << '\n';
            break;
        case Action::INIT:
            // names[0] requires that the parser has stored the archive path; the vector is not
            // checked again here.
            runInit(service, command.names[0], command.replace, out);
            break;
        case Action::CREATE_TABLES:
            runCreateTables(service, desktop, command.names, out, err);
            break;
    }
}

}  // namespace

int runSettingsTool(const std::vector<std::string>& arguments, const std::string& folder,
                    std::ostream& out, std::ostream& err, const PasswordSource& password) {
    Command command;
    // A command line that does not fit ends here with exitUsage, before the folder or any database
    // is looked at.
    try {
        command = parseCommandLine(arguments);
    } catch (const UsageError& error) {
        err << programName << ": " << error.what() << "\nTry '" << programName << " --help'.\n";
        return exitUsage;
    }
    if (command.action == Action::HELP) {
        out << usageText();
        return exitDone;
    }
    // Only what the settings service reads is refused: the usage above opens nothing.
    std::string words;
    // The arguments are joined by single blanks for the refusal text: "get-setting" and "Archivio"
    // become "get-setting Archivio".
    for (const auto& argument : arguments) {
        words += (words.empty() ? "" : " ") + argument;
    }
    // An empty text means that the run may go on. The check stands before the service is
    // constructed, so a refused run opens nothing through it.
    if (const std::string refused = administratorRefusal(folder, programName, words);
        !refused.empty()) {
        err << programName << ": " << refused << '\n';
        return exitFailed;
    }

    try {
        TZevIni22 service(folder, fileParametri);
        // A folder under the file's name gets its own message, because "does not exist" would
        // mislead the person looking for it.
        if (rtl::directoryExists(service.percorsoFileParametri())) {
            throw Failure("the parameter file " + service.percorsoFileParametri() +
                          " is a folder, not a file");
        }
        if (!rtl::fileExists(service.percorsoFileParametri())) {
            throw Failure("the parameter file " + service.percorsoFileParametri() +
                          " does not exist");
        }
        // Both streams of the desktop are err, so that the connector's messages do not mix with a
        // value that a script reads from out.
        ui::HeadlessDesktop desktop(err, err);
        service.setDesktop(&desktop);
        ConnectorOptions options;
        options.passwordAmministratore =
            service.config().passwordFirebird.value_or(passwordAmministratorePredefinita);
        // The options must be in place before run, because opening the configured archive takes
        // them back from the service.
        service.setConnectorOptions(options);
        run(service, desktop, command, out, err, password);
    } catch (const std::exception& error) {
        // Failure and other standard exceptions end alike here. Lines already written to out stay,
        // so the objects reported before the error can still be seen.
        err << programName << ": " << error.what() << '\n';
        return exitFailed;
    }
    out.flush();
    return exitDone;
}

}  // namespace corvane::admin
