#pragma once
/// Under Wine the ODBC drivers are the build machine's own (Wine's odbc32 hands the calls to
/// unixODBC), so a file they open must be named by its host path, not its Windows one.

#include <string>

namespace corvane::test {

/// The host's name of a Windows path under Wine; the path itself on Windows and elsewhere.
std::string hostPath(const std::string& windowsPath);

}  // namespace corvane::test
