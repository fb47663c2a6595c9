#pragma once
/// Moving a finished file to its final name without ever replacing one that is there: two
/// processes that each made a file for the same name must not destroy each other's.

#include <string>

namespace corvane::rtl {

/// Gives the file at `from` the name `to`, in the same folder. False, with nothing changed, when
/// `to` exists already; IoError for any other failure.
bool renameNoReplace(const std::string& from, const std::string& to);

}  // namespace corvane::rtl
