#pragma once
/// What the demonstration's preparation programs share: the settings of the folder they are
/// given, read as a run reads them ("ParametriCorvane.ini", the administrator password, messages
/// of the connector on standard output and error), the archive database opened through the
/// connector, and the statements they run on it, each committed on its own.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/firebird/Database.h"
#include "platform/ui/HeadlessDesktop.h"
#include "settings/TZevIni22.h"

namespace corvane::demo {

struct Table {
    const char* name;
    const char* ddl;
};

class DemoSite {
public:
    explicit DemoSite(const std::string& folder);

    TZevIni22& settings() { return settingsFile; }

    /// Opens the archive database at `path`; false, said on standard error, when it cannot.
    bool openArchive(const std::string& path);
    /// Runs `sql` on the archive with `values` bound by position, in a transaction of its own,
    /// committed.
    void run(const std::string& sql, const std::vector<std::string>& values = {});
    /// Creates each of `tables` that the archive lacks, saying so on standard output.
    void createMissingTables(std::span<const Table> tables);

private:
    ui::HeadlessDesktop desktop;
    TZevIni22 settingsFile;
    fb::Database database;
};

/// The exit status of `program`, or 1 after "Error: " and the message of an error that escapes
/// it on standard error.
int reportingErrors(const std::function<int()>& program);

}  // namespace corvane::demo
