// Shared folders and drive letters in the names the archive is looked for by: no database is
// opened, so these hold on every system the program is built for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/Connector.h"
#include "archive/DatabaseName.h"
#include "platform/rtl/Paths.h"
#include "support/RecordingDesktop.h"

namespace corvane {
namespace {

using Kind = test::RecordingDesktop::Kind;

TEST(ConvertiPercorsoCondiviso, ConvertsSharedFolders) {
    struct Case {
        std::string cartella;
        std::string percorsoNelServer;
        std::string percorso;
        bool conNome;
        bool stop;
    };
    const std::vector<Case> cases = {
        {"\\\\SRV\\D\\Archivi\\Ditta1\\", "", "SRV:D:\\Archivi\\Ditta1\\", false, false},
        {"\\\\SRV\\D\\Archivi\\Ditta1\\", "F:\\Altro\\", "SRV:D:\\Archivi\\Ditta1\\", false, false},
        {"\\\\SRV\\Dati\\Ditta1\\", "E:\\Dati\\Ditta1\\", "SRV:E:\\Dati\\Ditta1\\", true, false},
        {"\\\\SRV\\Dati\\Ditta1\\", "", "", true, true},
    };
    for (const auto& c : cases) {
        test::RecordingDesktop desktop;
        const auto result = ConvertiPercorsoCondiviso(c.cartella, c.percorsoNelServer, &desktop);
        EXPECT_EQ(result.percorso, c.percorso) << c.cartella << " / " << c.percorsoNelServer;
        EXPECT_EQ(result.condivisioneConNome, c.conNome) << c.cartella;
        EXPECT_EQ(result.stop, c.stop) << c.cartella;
        EXPECT_EQ(desktop.calls().size(), c.stop ? 1u : 0u) << c.cartella;
    }
}

TEST(ConvertiPercorsoCondiviso, WarningNamesTheShare) {
    test::RecordingDesktop desktop;
    ConvertiPercorsoCondiviso("\\\\SRV\\Dati\\Ditta1\\", "", &desktop);
    EXPECT_EQ(desktop.texts(Kind::MESSAGE),
              std::vector<std::string>{
                  "Attenzione: il disco con gli archivi è stato condiviso in rete con un nome - "
                  "Dati - e non con la lettera che lo identifica. Si consiglia di correggere la "
                  "condivisione oppure di correggere manualmente la sezione Percorso Nel Server "
                  "nel file Dati.ini accanto al database"});
}

TEST(DatabaseName, BuildsTheNameForms) {
    EXPECT_EQ(nomeDatabaseSuServer("/db/a.fdb", "", "E"), "/db/a.fdb");
    EXPECT_EQ(nomeDatabaseSuServer("D:\\Archivi\\archivio.fdb", "SRV", "E"),
              "SRV:E:\\Archivi\\archivio.fdb");
    EXPECT_EQ(nomeDatabaseSuServer("D:\\Archivi\\archivio.fdb", "SRV", ""),
              "SRV:D:\\Archivi\\archivio.fdb");
    EXPECT_EQ(nomeDatabaseSuServer("D:\\Archivi\\archivio.fdb", "SRV", "E:"),
              "SRV:E::\\Archivi\\archivio.fdb");
    EXPECT_EQ(nomeDatabasePercorsoServer("SRV", "E:\\Archivi", "a.fdb"),
              "\\\\SRV\\E:\\Archivi\\a.fdb");
    EXPECT_EQ(nomeDatabasePercorsoServer("SRV", "E:\\Archivi\\", "a.fdb"),
              "\\\\SRV\\E:\\Archivi\\a.fdb");
}

// A local name means the same file from any working folder once it is absolute; what names a
// server, or already a place of its own, is left as it is.
TEST(DatabaseName, MakesALocalNameAbsoluteFromTheWorkingFolder) {
    const std::u8string working = std::filesystem::current_path().u8string();
    const std::string here = std::string(working.begin(), working.end()) + rtl::pathSeparator;
    const std::string absolute = here + "altro/../archivio.fdb";
    const struct {
        std::string name;
        std::string stored;
    } cases[] = {
        {"archivio.fdb", here + "archivio.fdb"},
        {"dati/../archivio.fdb", here + "archivio.fdb"},
        {"./dati/./archivio.fdb", here + "dati" + rtl::pathSeparator + "archivio.fdb"},
        {absolute, absolute},
        {"srv:dati/archivio.fdb", "srv:dati/archivio.fdb"},
        {"srv/3051:/data/archivio.fdb", "srv/3051:/data/archivio.fdb"},
        {"SRV:D:\\Archivi\\archivio.fdb", "SRV:D:\\Archivi\\archivio.fdb"},
#ifdef _WIN32
        {"D:\\Archivi\\archivio.fdb", "D:\\Archivi\\archivio.fdb"},
        {"D:archivio.fdb", "D:archivio.fdb"},
#else
        // Here a letter and a colon are a file name like any other.
        {"D:archivio.fdb", here + "D:archivio.fdb"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(absoluteLocalName(c.name), c.stored);
    }
}

}  // namespace
}  // namespace corvane
