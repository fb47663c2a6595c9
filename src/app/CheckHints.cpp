/*
 * Builds the texts that say how a failure is mended; it runs and changes nothing itself. The
 * constructor settles the start of the command and the paths once, and the methods append to them.
 * withFix then joins such a text to the reason, and an empty one leaves the reason as it was.
 */
#include "app/CheckHints.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/ShellWords.h"

#include "jobs/JobTables.h"

namespace corvane {

namespace {

// "/srv/site//" gives "/srv/site", while "/" stays, since the last character is never removed.
std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

// parameterFile is built from siteFolder, and members are initialised in the order the header
// declares them: siteFolder must stay declared before it.
CheckHints::CheckHints(std::string folder, const std::string& installFolder)
    : settings(rtl::installedProgram("corvane-settings", installFolder) + " --site " +
               rtl::commandWord(withoutTrailingSeparator(folder))),
      siteFolder(rtl::includeTrailingPathDelimiter(withoutTrailingSeparator(folder))),
      parameterFile(siteFolder + "ParametriCorvane.ini"),
      example(rtl::exampleParameterFile(installFolder)) {}

std::string CheckHints::init(const std::string& archive) const {
    return settings + " init " + (archive.empty() ? chosenArchive() : rtl::commandWord(archive));
}

// An archive the person names: where a site keeps its own files.
std::string CheckHints::chosenArchive() const {
    return rtl::pathToChoose("archive", siteFolder + "ARCHIVIO.FDB");
}

std::string CheckHints::createTables(const std::string& job) const {
    // The job as create-tables names it: its switch without the '-', the AutoID form as the job.
    std::string name = job;
    // "-ZurnoCentriCostoAutoID" loses its dash here; if the lookup then finds an entry, that
    // entry's job name replaces it. A name not found stays without the dash, and an empty one
    // gives the command with no job.
    if (!name.empty() && name.front() == '-') {
        name.erase(0, 1);
    }
    if (const auto* tables = jobs::findJobTables(name)) {
        name = std::string(tables->job);
    }
    return settings + " create-tables" + (name.empty() ? "" : " " + name);
}

std::string CheckHints::setArchivio() const {
    return settings + " set-setting Archivio " + chosenArchive();
}

std::string CheckHints::addColumn(const std::string& column, const std::string& table) {
    return "add column " + column + " to table " + table;
}

std::string CheckHints::writeParameterFile() const {
    return "write it, section [CONFIG] first (the installation's example: " + example + ")";
}

std::string CheckHints::editParameter(const std::string& key, const std::string& section) const {
    return "set " + key + " in [" + section + "] of " + parameterFile;
}

std::string CheckHints::forStatement(const std::string& message, const std::string& job) const {
    // The cause is recognised by the wording of the server's message; an empty result makes
    // withFix add nothing.
    if (message.find("Table unknown") != std::string::npos ||
        message.find("is not defined") != std::string::npos) {
        return createTables(job);
    }
    return "";
}

std::string withFix(const std::string& why, const std::string& fix) {
    if (fix.empty()) {
        return why;
    }
    // On one line, so that the fix ends it (a server's message has several).
    std::string line = why;
    // Each break character becomes one space, so "\r\n" leaves two.
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line + "; fix: " + fix;
}

}  // namespace corvane
