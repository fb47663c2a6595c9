// The fixes a check's FAIL lines end with, as the person types them on this system: the POSIX
// shell on Linux, cmd.exe on Windows (run under Wine by the Windows test set). A site folder with
// a blank in its name shows the quoting.

#include "app/CheckHints.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

#ifdef _WIN32
const std::string site = "C:\\Corvane\\sede nord";
// Ends with its separator, unlike the site: the expected Windows texts have the program's name
// directly after it.
const std::string install = "C:\\Program Files\\Corvane\\";
#else
const std::string site = "/srv/corvane/sede nord";
const std::string install = "/usr/bin/";
#endif

// Both systems' texts are compiled everywhere but only one is compared, so a changed hint needs
// both strings edited and a run on each system to prove them.
struct Hint {
    const char* label;
    // Takes the hints as an argument so that one row can be made again from each spelling of the
    // site.
    std::function<std::string(const CheckHints&)> make;
    std::string onLinux;
    std::string onWindows;
};

TEST(CheckHints, AFixRunsAsItStandsWhereItIsShown) {
    // Quoting is expected per argument: the site's folder is quoted for its blank, while an
    // archive path without one stands bare beside it. The job's switch -ImportZurno1AutoID is
    // expected to come out as ImportZurno1, without its dash and its AutoID ending. The last two
    // rows are instructions to a person, not commands, so their paths are expected unquoted even
    // with a blank.
    const std::vector<Hint> cases{
        {"init, the archive to choose", [](const CheckHints& h) { return h.init(); },
         "corvane-settings --site '/srv/corvane/sede nord' init <archive>",
         "\"C:\\Program Files\\Corvane\\corvane-settings.exe\" --site \"C:\\Corvane\\sede nord\" "
         "init \"C:\\Corvane\\sede nord\\ARCHIVIO.FDB\""},
        {"init, the archive named",
         [](const CheckHints& h) {
#ifdef _WIN32
             // The path given must be one of the system the test is built for, since the expected
             // text repeats it unchanged.
             return h.init("D:\\Archivi\\archivio.fdb");
#else
             return h.init("/var/lib/corvane/archivio.fdb");
#endif
         },
         "corvane-settings --site '/srv/corvane/sede nord' init /var/lib/corvane/archivio.fdb",
         "\"C:\\Program Files\\Corvane\\corvane-settings.exe\" --site \"C:\\Corvane\\sede nord\" "
         "init D:\\Archivi\\archivio.fdb"},
        {"set-setting", [](const CheckHints& h) { return h.setArchivio(); },
         "corvane-settings --site '/srv/corvane/sede nord' set-setting Archivio <archive>",
         "\"C:\\Program Files\\Corvane\\corvane-settings.exe\" --site \"C:\\Corvane\\sede nord\" "
         "set-setting Archivio \"C:\\Corvane\\sede nord\\ARCHIVIO.FDB\""},
        {"create-tables of a job",
         [](const CheckHints& h) { return h.createTables("-ImportZurno1AutoID"); },
         "corvane-settings --site '/srv/corvane/sede nord' create-tables ImportZurno1",
         "\"C:\\Program Files\\Corvane\\corvane-settings.exe\" --site \"C:\\Corvane\\sede nord\" "
         "create-tables ImportZurno1"},
        {"an edit of the parameter file",
         [](const CheckHints& h) { return h.editParameter("Query", "Clienti"); },
         "set Query in [Clienti] of /srv/corvane/sede nord/ParametriCorvane.ini",
         "set Query in [Clienti] of C:\\Corvane\\sede nord\\ParametriCorvane.ini"},
        {"the parameter file to write", [](const CheckHints& h) { return h.writeParameterFile(); },
         "write it, section [CONFIG] first (the installation's example: "
         "/usr/share/doc/corvane/examples/ParametriCorvane.ini)",
         "write it, section [CONFIG] first (the installation's example: "
         "C:\\Program Files\\Corvane\\example-site\\ParametriCorvane.ini)"},
    };
    // The site as --site gave it, with or without its separator: one separator either way.
    for (const std::string& given : {site, site + (site[0] == '/' ? "/" : "\\")}) {
        // The second pass gives "/srv/corvane/sede nord/" on Linux, yet is held to the same texts,
        // such as "sede nord/ParametriCorvane.ini" with a single slash.
        const CheckHints hints(given, install);
        for (const auto& row : cases) {
            // Each label comes up twice, so the spelling of the site is needed to tell which pass
            // failed.
            SCOPED_TRACE(std::string(row.label) + ", site " + given);
#ifdef _WIN32
            EXPECT_EQ(row.make(hints), row.onWindows);
#else
            EXPECT_EQ(row.make(hints), row.onLinux);
#endif
        }
    }
}

}  // namespace
}  // namespace corvane::test
