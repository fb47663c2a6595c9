#include "app/CheckHints.h"

#include <algorithm>

#include "jobs/JobTables.h"

namespace corvane {

namespace {

// A word a shell passes on unchanged; any other is quoted.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '.' || c == '_' || c == '-' || c == ':' || c == '@';
    });
    if (plain) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

CheckHints::CheckHints(std::string folder)
    : settings("corvane-settings --site " + shellWord(withoutTrailingSeparator(folder))),
      parameterFile(withoutTrailingSeparator(folder) + "/ParametriCorvane.ini") {}

std::string CheckHints::init(const std::string& archive) const {
    return settings + " init " + (archive.empty() ? "<archive>" : shellWord(archive));
}

std::string CheckHints::createTables(const std::string& job) const {
    // The job as create-tables names it: its switch without the '-', the AutoID form as the job.
    std::string name = job;
    if (!name.empty() && name.front() == '-') {
        name.erase(0, 1);
    }
    if (const auto* tables = jobs::findJobTables(name)) {
        name = std::string(tables->job);
    }
    return settings + " create-tables" + (name.empty() ? "" : " " + name);
}

std::string CheckHints::setArchivio() const {
    return settings + " set-setting Archivio <archive>";
}

std::string CheckHints::addColumn(const std::string& column, const std::string& table) {
    return "add column " + column + " to table " + table;
}

std::string CheckHints::editParameter(const std::string& key, const std::string& section) const {
    return "set " + key + " in [" + section + "] of " + parameterFile;
}

std::string CheckHints::forStatement(const std::string& message, const std::string& job) const {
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
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line + "; fix: " + fix;
}

}  // namespace corvane
