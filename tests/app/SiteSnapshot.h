#pragma once
/// What a check must leave as it found it: every user table's rows and every generator's value
/// of a Firebird database (compared table by table, so the engine's own header pages may change),
/// and the bytes of plain files. Two snapshots compare equal when nothing was written.

#include <map>
#include <string>
#include <vector>

namespace corvane::test {

/// Table name (or "generator <name>") to its rows as texts, sorted; the rows of the catalogue's
/// own tables are left out.
std::map<std::string, std::vector<std::string>> databaseSnapshot(const std::string& file);

/// Each path to its bytes, "<missing>" for a path where nothing is.
std::map<std::string, std::string> fileSnapshot(const std::vector<std::string>& paths);

/// The names in `folder`, sorted.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace corvane::test
