/*
 * Copies the keys of one INI section into a ConfigSection, one read after another through a small
 * helper. Plain fields treat a missing key as empty; optional ones keep the difference. The names
 * of values that came back cut are gathered on the way.
 */
#include "settings/ConfigSection.h"

#include <utility>

namespace corvane {

namespace {

// Reads the keys of the section one by one, keeping which came cut.
class Lettore {
public:
    // Holds references only: the file and the config must both outlive the helper.
    Lettore(const rtl::IniFile& file, ConfigSection& config) : ini(file), letta(config) {}

    std::string testo(const char* nome) {
        rtl::IniFile::Value valore = ini.readValue(sezioneConfig, nome, "");
        if (valore.cut) {
            // The cut text is still returned; only the key's name is noted, for whoever reads
            // `tagliate`.
            letta.tagliate.emplace_back(nome);
        }
        return std::move(valore.text);
    }

    // None when the key is not there at all.
    std::optional<std::string> chiave(const char* nome) {
        std::string valore = testo(nome);
        // Asked again with "-" as the default: a missing key answers "-", while `Ditta=` answers
        // empty and stays a value. A key really set to "-" is not mistaken for a missing one,
        // because its first read is not empty.
        if (valore.empty() && ini.readString(sezioneConfig, nome, "-") == "-") {
            return std::nullopt;
        }
        return valore;
    }

private:
    const rtl::IniFile& ini;
    ConfigSection& letta;
};

}  // namespace

ConfigSection readConfigSection(const rtl::IniFile& file) {
    ConfigSection config;
    Lettore lettore(file, config);
    config.utente = lettore.chiave("Utente");
    config.ditta = lettore.chiave("Ditta");
    config.percorsoDatabase = lettore.testo("PercorsoDatabase");
    config.nomeServer = lettore.testo("Nome Server");
    config.alias = lettore.testo("Alias");
    config.letteraDiscoServer = lettore.testo("Lettera Disco Server");
    config.sorgenteServer = lettore.testo("DBSORGENTE_SERVER");
    config.sorgenteDatabase = lettore.testo("DBSORGENTE_DB");
    config.sorgenteUtente = lettore.testo("DBSORGENTE_USER");
    config.sorgentePassword = lettore.testo("DBSORGENTE_PWD");
    config.sorgenteDriver = lettore.chiave("DBSORGENTE_DRIVER");
    config.sorgenteDsn = lettore.testo("DBSORGENTE_DSN");
    config.sorgenteAttributi = lettore.testo("DBSORGENTE_ATTRIBUTI");
    config.passwordFirebird = lettore.chiave("DBFIREBIRD_PWD");
    config.attesaFirebird = lettore.testo("DBFIREBIRD_TIMEOUT");
    return config;
}

}  // namespace corvane
