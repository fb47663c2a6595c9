/*
 * Ties the service to one parameter file and reads that file's section CONFIG. The constructors
 * end in the one that takes folder and file name, and percorsoFileParametri joins the two for the
 * other methods. Each read builds a new IniFile, so a change to the file is seen at the next call.
 * The user database is only located and named here, not opened.
 */
#include "settings/TZevIni22.h"

#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"

namespace corvane {

namespace {
constexpr const char* fileParametriPredefinito = "parametriquery.ini";
}  // namespace

TZevIni22::TZevIni22() : TZevIni22(rtl::executableDir()) {}

TZevIni22::TZevIni22(const std::string& Percorso) : TZevIni22(Percorso, fileParametriPredefinito) {}

// The separator is added once here, because percorsoFileParametri simply joins the two texts.
TZevIni22::TZevIni22(const std::string& Percorso, const std::string& FileParametri)
    : FILE_PARAMETRI(FileParametri), PercorsoBase(rtl::includeTrailingPathDelimiter(Percorso)) {}

TZevIni22::~TZevIni22() = default;

std::string TZevIni22::percorsoFileParametri() const {
    return PercorsoBase + FILE_PARAMETRI;
}

bool TZevIni22::fileParametriEsiste() const {
    return rtl::fileExists(percorsoFileParametri());
}

std::string TZevIni22::ValoreConfigIni(const std::string& Nome, const std::string& Default) const {
    return rtl::IniFile(percorsoFileParametri()).readString(sezioneConfig, Nome, Default);
}

ConfigSection TZevIni22::config() const {
    return readConfigSection(rtl::IniFile(percorsoFileParametri()));
}

std::unique_ptr<rtl::IniFile> TZevIni22::getFileParametriIni() const {
    return std::make_unique<rtl::IniFile>(percorsoFileParametri());
}

// A missing key reads as "0", and text that is no number also gives 0, so the result cannot tell
// these cases from a user numbered 0.
std::int32_t TZevIni22::NumeroUtente() const {
    return rtl::tryStrToInt(config().utenteOZero()).value_or(0);
}

TZevIni22::UserDatabaseLocation TZevIni22::readUserDatabaseLocation(
    const rtl::IniFile& file) const {
    const ConfigSection config = readConfigSection(file);
    return UserDatabaseLocation{config.percorsoDatabase, config.nomeServer, config.alias,
                                config.letteraDiscoServer};
}

// An alias counts only together with a server, and then wins over the path: "srv" and "erp" give
// "srv:erp" whatever the path is. Without an alias, "srv" and "/db/u.fdb" give "srv:/db/u.fdb". A
// server alone gives the empty text, which apriDatabaseUtenti takes as no database named.
std::string TZevIni22::nomeDi(const UserDatabaseLocation& location) {
    if (!location.server.empty() && !location.alias.empty()) {
        return location.server + ":" + location.alias;
    }
    return location.server.empty() || location.path.empty() ? location.path
                                                            : location.server + ":" + location.path;
}

std::string TZevIni22::nomeDatabaseUtenti() const {
    return nomeDi(readUserDatabaseLocation(rtl::IniFile(percorsoFileParametri())));
}

}  // namespace corvane
