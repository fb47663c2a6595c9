#pragma once
/// The optional key "ChiavePrimaria" of a transfer section: the destination columns that make
/// its primary key, separated by commas (blanks around each name are dropped, empty names
/// ignored). Without it, or empty, no key: a table made for the section without one takes every
/// row again at each run.

#include <string>
#include <vector>

#include "platform/rtl/IniFile.h"

namespace corvane::jobs {

inline constexpr const char* chiavePrimariaKey = "ChiavePrimaria";

std::vector<std::string> ChiavePrimaria(const rtl::IniFile& parametri, const std::string& sezione);

/// The names of a comma-separated list, as ChiavePrimaria reads them.
std::vector<std::string> nomiSeparati(std::string_view testo);

}  // namespace corvane::jobs
