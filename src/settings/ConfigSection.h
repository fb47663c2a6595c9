#pragma once
/// The parameter file's section "CONFIG", read in one go into one value: every key the program
/// reads there, each named once (ConfigSection.cpp). A key that is not in the file at all is
/// told from one present with an empty value where the readers' defaults depend on it.

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/IniFile.h"

namespace corvane {

/// The section's name.
inline constexpr const char* sezioneConfig = "CONFIG";
/// The company when the file names none.
inline constexpr const char* dittaPredefinita = "query_esterno";

struct ConfigSection {
    /// "Utente": the user number's text, as written.
    std::optional<std::string> utente;
    /// "Ditta".
    std::optional<std::string> ditta;
    /// Where the user database is: "PercorsoDatabase", "Nome Server", "Alias",
    /// "Lettera Disco Server".
    std::string percorsoDatabase;
    std::string nomeServer;
    std::string alias;
    std::string letteraDiscoServer;
    /// The source: "DBSORGENTE_SERVER", "DBSORGENTE_DB", "DBSORGENTE_USER", "DBSORGENTE_PWD",
    /// "DBSORGENTE_DRIVER", "DBSORGENTE_DSN" (a data source in place of the driver) and
    /// "DBSORGENTE_ATTRIBUTI" (the driver's further attributes, as written).
    std::string sorgenteServer;
    std::string sorgenteDatabase;
    std::string sorgenteUtente;
    std::string sorgentePassword;
    std::optional<std::string> sorgenteDriver;
    std::string sorgenteDsn;
    std::string sorgenteAttributi;
    /// "DBFIREBIRD_PWD": the Firebird administrator password.
    std::optional<std::string> passwordFirebird;
    /// "DBFIREBIRD_TIMEOUT": seconds, as written.
    std::string attesaFirebird;
    /// The keys whose value the file holds longer than the INI rules let through (read cut).
    std::vector<std::string> tagliate;

    /// The user number's text, "0" when the key is missing.
    std::string utenteOZero() const { return utente.value_or("0"); }
    /// The company, the default when the key is missing.
    std::string dittaOPredefinita() const { return ditta.value_or(dittaPredefinita); }
};

ConfigSection readConfigSection(const rtl::IniFile& file);

}  // namespace corvane
