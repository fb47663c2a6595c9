/*
 * Checks how the settings service finds and reads its parameter file, without any user database.
 * The tests go from building the path, through reading values from [CONFIG], to a file that does
 * not exist. Those that read write their own file in a fresh temporary folder, so no case sees
 * another's content.
 */
#include "settings/TZevIni22.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/Paths.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

TEST(TZevIni22, ParameterFilePathAlwaysHasOneSeparator) {
    // A folder without its separator gets the system's.
    const std::string sep(1, rtl::pathSeparator);
    EXPECT_EQ(TZevIni22("/srv/dati", "x.ini").percorsoFileParametri(), "/srv/dati" + sep + "x.ini");
    EXPECT_EQ(TZevIni22("/srv/dati/", "x.ini").percorsoFileParametri(), "/srv/dati/x.ini");
    // A closing backslash counts as a separator too, whatever the system's own is.
    EXPECT_EQ(TZevIni22("C:\\dati\\", "x.ini").percorsoFileParametri(), "C:\\dati\\x.ini");
    EXPECT_EQ(TZevIni22("/srv/dati").percorsoFileParametri(),
              "/srv/dati" + sep + "parametriquery.ini");
    // The expected text adds no separator, so executableDir() has to end with one.
    EXPECT_EQ(TZevIni22().percorsoFileParametri(), rtl::executableDir() + "parametriquery.ini");
}

TEST(TZevIni22, ReadsConfigWithTheProfileRules) {
    test::TempDir dir("settings-config");
    dir.write("p.ini",
              "[config]\r\nutente = 0x1F\r\nDBSORGENTE_SERVER =  \"  srv01 \"  \r\nVuoto=\r\n");
    TZevIni22 settings(dir.dir(), "p.ini");
    // Section and key match in any case, and the blanks around the equals sign are dropped.
    EXPECT_EQ(settings.ValoreConfigIni("Utente", "0"), "0x1F");
    // One pair of quotes is taken off. Blanks inside it stay, those after it go.
    EXPECT_EQ(settings.ValoreConfigIni("DBSORGENTE_SERVER", ""), "  srv01 ");
    // A key that is present but empty gives the empty text; the default is for a missing key.
    EXPECT_EQ(settings.ValoreConfigIni("Vuoto", "default"), "");
    EXPECT_EQ(settings.ValoreConfigIni("Manca", "default"), "default");
    // Hexadecimal is accepted: 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(settings.NumeroUtente(), 31);
    auto ini = settings.getFileParametriIni();
    EXPECT_EQ(std::filesystem::path(ini->path()), std::filesystem::path(dir.file("p.ini")));
    EXPECT_EQ(ini->readSections(), std::vector<std::string>{"config"});
}

// Text that is no integer, an empty value, a missing key and an empty file all give 0 without an
// error. A dollar sign also marks hexadecimal, so $10 is 16.
TEST(TZevIni22, NumeroUtenteIsZeroUnlessAnInteger) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"[CONFIG]\r\nUtente=12\r\n", 12}, {"[CONFIG]\r\nUtente=$10\r\n", 16},
        {"[CONFIG]\r\nUtente=abc\r\n", 0}, {"[CONFIG]\r\nUtente=\r\n", 0},
        {"[CONFIG]\r\nAltro=3\r\n", 0},    {"", 0},
    };
    for (const auto& [content, expected] : cases) {
        test::TempDir dir("settings-utente");
        dir.write("p.ini", content);
        EXPECT_EQ(TZevIni22(dir.dir(), "p.ini").NumeroUtente(), expected) << content;
    }
}

TEST(TZevIni22, MissingParameterFileReadsAsEmptyAndIsNotCreated) {
    test::TempDir dir("settings-missing");
    TZevIni22 settings(dir.dir(), "ParametriCorvane.ini");
    EXPECT_EQ(settings.ValoreConfigIni("Utente", "7"), "7");
    EXPECT_EQ(settings.NumeroUtente(), 0);
    EXPECT_TRUE(settings.getFileParametriIni()->readSections().empty());
    // Without the file the text overloads return an empty string and not the caller's default,
    // while the integer one below does return its default.
    EXPECT_EQ(settings.ValoreVessiUser("Archivio", "x"), "");
    EXPECT_EQ(settings.ValoreVessiUser("1", "query_esterno", "Archivio", "x"), "");
    EXPECT_EQ(settings.ValoreVessiUserInt("Numero", 42), 42);
    settings.SettaValoreVessiUser("Archivio", "/db/a.fdb");
    EXPECT_EQ(settings.DatabaseVessiUser(), nullptr);
    // Checked last, so that it covers the reads, the write and the connection request above.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a file or a database was created";
}

}  // namespace
}  // namespace corvane
