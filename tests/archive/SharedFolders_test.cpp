// Shared folders and drive letters in the names the archive is looked for by: no database is
// opened, so these hold on every system the program is built for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/Connector.h"
#include "archive/DatabaseName.h"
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

}  // namespace
}  // namespace corvane
