// Writes one working day of a cutting machine's production records, as the machine's software
// stores them in its ProductionData table: for every lay a cut document (its shapes in several
// sizes) and, later, a time document. The output is an SQL script for the sqlite3 client.
//
//   corvane-demo-zurno-documents <machine 1 or 2> <first Id>
//
// Each machine writes the same number of records a day, so <first Id> tells which day comes
// next: a second run of the demo adds the next day. Machine 1 cuts men's shoes, machine 2
// women's, and machine 2's last lay runs past midnight.

#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "support/SqlText.h"

namespace {

using corvane::test::sqlText;

struct Lay {
    int startMinute;  // from midnight
    int cutSeconds;
    const char* model;
    std::vector<const char*> sizes;
    std::vector<const char*> shapes;  // each cut once per pair, left and right apart
};

const std::vector<const char*> uppers = {"Tomaia esterna DX", "Tomaia esterna SX", "Fodera DX",
                                         "Fodera SX"};
const std::vector<const char*> boots = {"Gambale DX", "Gambale SX", "Rinforzo tallone DX",
                                        "Rinforzo tallone SX"};

const std::vector<std::vector<Lay>> machines = {
    {
        {7 * 60 + 30,
         1260,
         "C:\\Modelli\\Uomo\\MOC-118 Mocassino uomo vitello testa di moro.mdl",
         {"40", "41", "42", "43", "44"},
         uppers},
        {10 * 60 + 15,
         980,
         "C:\\Modelli\\Uomo\\DRB-220 Derby uomo.mdl",
         {"41", "42", "43"},
         uppers},
        {14 * 60 + 40,
         1530,
         "C:\\Modelli\\Uomo\\MOC-118 Mocassino uomo vitello testa di moro.mdl",
         {"42", "43", "44", "45"},
         uppers},
    },
    {
        {8 * 60,
         840,
         "D:\\Modelli\\Donna\\DEC-204 Decollete vernice.mdl",
         {"36", "37", "37 1/2", "38"},
         uppers},
        {16 * 60 + 20,
         1700,
         "D:\\Modelli\\Donna\\ST-2024 Stivaletto camoscio.mdl",
         {"36", "37", "38", "39"},
         boots},
        // Past midnight: counted in the day it started.
        {23 * 60 + 40,
         2700,
         "D:\\Modelli\\Donna\\ST-2024 Stivaletto camoscio.mdl",
         {"37", "38", "39", "40"},
         boots},
    },
};

// The first demonstration day, as the customers of the main demo.
constexpr std::chrono::sys_days firstDay{std::chrono::year{2026} / 12 / 1};

// The number of pairs a lay gives in one size, varying from day to day like a real plan.
int plannedPairs(int day, std::size_t lay, std::size_t size) {
    return 4 + static_cast<int>((static_cast<std::size_t>(day) * 7 + lay * 5 + size * 3) % 9);
}

std::string cutDocument(int machine, int day, std::size_t layIndex, const Lay& lay,
                        std::int64_t layId) {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    text += "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut>\r\n";
    text += "  <LayId>" + std::to_string(layId) + "</LayId>\r\n";
    text += "  <MachineName>FlashCut " + std::to_string(machine) + "</MachineName>\r\n";
    text += "  <Material>" + std::string(machine == 1 ? "Vitello" : "Camoscio") + " lotto " +
            std::to_string(2600 + day) + "</Material>\r\n";
    for (std::size_t s = 0; s < lay.sizes.size(); ++s) {
        const int pairs = plannedPairs(day, layIndex, s);
        for (std::size_t k = 0; k < lay.shapes.size(); ++k) {
            // Now and then a piece is cut once more, to replace a faulty one: the pairs stay.
            const int extra = (day + static_cast<int>(s + k)) % 5 == 0 ? 1 : 0;
            // The machine's software writes some sizes over several lines, indented with tabs.
            const std::string size =
                k == 1 ? "\r\n\t\t\t" + std::string(lay.sizes[s]) + "\r\n\t\t" : lay.sizes[s];
            text += "  <Shape>\r\n";
            text += "    <ShapeModel>" + std::string(lay.model) + "</ShapeModel>\r\n";
            text += "    <ShapeName>" + std::string(lay.shapes[k]) + "</ShapeName>\r\n";
            text += "    <Size>" + size + "</Size>\r\n";
            text +=
                "    <PiecesProduced>" + std::to_string(pairs + extra) + "</PiecesProduced>\r\n";
            text += "  </Shape>\r\n";
        }
    }
    return text + "</ProductionData></ATOM_Cutting_OEE>";
}

std::string timeDocument(int machine, std::int64_t layId, int cutSeconds) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<ATOM_Cutting_OEE><ProductionData><Cut>false</Cut>\r\n"
           "  <LayId>" +
           std::to_string(layId) +
           "</LayId>\r\n"
           "  <MachineName>FlashCut " +
           std::to_string(machine) +
           "</MachineName>\r\n"
           "  <CutTime>" +
           std::to_string(cutSeconds) + "</CutTime>\r\n</ProductionData></ATOM_Cutting_OEE>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: corvane-demo-zurno-documents <machine 1 or 2> <first Id>\n";
        return 2;
    }
    const int machine = std::stoi(argv[1]);
    const int firstId = std::stoi(argv[2]);
    if ((machine != 1 && machine != 2) || firstId < 1) {
        std::cerr << "the machine is 1 or 2, the first Id 1 or more\n";
        return 2;
    }
    const auto& lays = machines[static_cast<std::size_t>(machine - 1)];
    const int recordsPerDay = static_cast<int>(lays.size()) * 2;
    const int day = (firstId - 1) / recordsPerDay;
    const std::int64_t midnight = std::chrono::duration_cast<std::chrono::seconds>(
                                      (firstDay + std::chrono::days{day}).time_since_epoch())
                                      .count();

    std::cout << "BEGIN;\n";
    int id = firstId;
    for (std::size_t i = 0; i < lays.size(); ++i) {
        const Lay& lay = lays[i];
        const std::int64_t layId = midnight + lay.startMinute * 60;
        std::cout << "INSERT INTO ProductionData (Id, DataXML) VALUES (" << id++ << ", "
                  << sqlText(cutDocument(machine, day, i, lay, layId)) << ");\n";
        std::cout << "INSERT INTO ProductionData (Id, DataXML) VALUES (" << id++ << ", "
                  << sqlText(timeDocument(machine, layId, lay.cutSeconds)) << ");\n";
    }
    std::cout << "COMMIT;\n";
    return 0;
}
