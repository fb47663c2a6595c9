#pragma once
/// The settings service: it knows one parameter file (a base folder and a file name) and answers
/// from it, and from the user database that the file's section "CONFIG" locates: the per-user
/// settings text in table UTENTI. It keeps nothing between calls: every operation reads the file
/// afresh and opens and closes its own connection (DatabaseVessiUser excepted). Errors of the
/// database layer pass to the caller except where an operation says it drops them.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/firebird/Database.h"
#include "platform/rtl/IniFile.h"

namespace corvane {

namespace ui {
class Desktop;
}

class TZevIni22 {
public:
    /// Base folder: the executable's folder; file "parametriquery.ini".
    TZevIni22();
    /// Base folder `Percorso`; file "parametriquery.ini".
    explicit TZevIni22(const std::string& Percorso);
    /// Base folder `Percorso` (a separator is added when it does not end with one), file
    /// `FileParametri` unchanged.
    TZevIni22(const std::string& Percorso, const std::string& FileParametri);
    ~TZevIni22();

    /// Where the connector's messages and dialog go; without one they are not shown.
    void setDesktop(ui::Desktop* desktop) { screen = desktop; }

    /// Base folder followed by the file name.
    std::string percorsoFileParametri() const;

    std::string ValoreConfigIni(const std::string& Nome, const std::string& Default) const;
    std::unique_ptr<rtl::IniFile> getFileParametriIni() const;
    std::int32_t NumeroUtente() const;

    std::string ValoreVessiUser(const std::string& Nome);
    std::string ValoreVessiUser(const std::string& Nome, const std::string& Default);
    std::string ValoreVessiUser(const std::string& FileIniPercorso, const std::string& Nome,
                                const std::string& Default);
    std::string ValoreVessiUser(const std::string& UtenteIni, const std::string& DittaIni,
                                const std::string& Nome, const std::string& Default);
    std::string ValoreVessiUser(const std::string& FileUserFdb, const std::string& NomeServer,
                                const std::string& Alias, const std::string& LetteraDiscoServer,
                                const std::string& UtenteIni, const std::string& DittaIni,
                                const std::string& Nome, const std::string& Default);
    std::int32_t ValoreVessiUserInt(const std::string& Nome, std::int32_t Default);
    void SettaValoreVessiUser(const std::string& Nome, const std::string& Valore);
    void InizializzaQuery(const std::string& PercorsoArchivio);
    void Inizializza(const std::string& FileParametriQuery);
    /// A connection to the user database, connected or not; null without a parameter file. The
    /// caller owns it.
    std::unique_ptr<fb::Database> DatabaseVessiUser();

private:
    struct UserDatabaseLocation {
        std::string path;
        std::string server;
        std::string alias;
        std::string diskLetter;
    };
    UserDatabaseLocation readUserDatabaseLocation(const rtl::IniFile& file) const;
    bool ConnettiDatabaseUtenti(fb::Database& database, const UserDatabaseLocation& location);
    bool fileParametriEsiste() const;

    std::string FILE_PARAMETRI;
    std::string PercorsoBase;
    ui::Desktop* screen = nullptr;
};

}  // namespace corvane
