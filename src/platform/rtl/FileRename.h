#pragma once
/// Moving a finished file to its final name without ever replacing one that is there: two
/// processes that each made a file for the same name must not destroy each other's. The file is
/// made under a temporary name beside the final one first, so that nobody sees it half made.

#include <string>

namespace corvane::rtl {

/// A name beside `path` for a file in the making, "<path>.<12 hex digits>.tmp", different for
/// every call so that two attempts never share one.
std::string temporaryNameFor(const std::string& path);

/// Gives the file at `from` the name `to`, in the same folder. False, with nothing changed, when
/// `to` exists already; IoError for any other failure.
bool renameNoReplace(const std::string& from, const std::string& to);

}  // namespace corvane::rtl
