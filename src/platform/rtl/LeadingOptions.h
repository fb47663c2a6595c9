#pragma once
/// The options that corvane and corvane-settings take before their switch or command:
/// `--site DIR` (or `--site=DIR`), the folder that holds the parameter file in place of the
/// executable's, and `--version`. Options come first: the leading words that begin with "--" (and
/// "-h") are options, and the first word that does not ends them, so a switch's own arguments are
/// never read as options. Only these two are taken out of the words; any other leading option stays
/// where it was, for the program to read.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Error.h"

namespace corvane::rtl {

struct LeadingOptions {
    /// DIR as given.
    std::optional<std::string> site;
    bool version = false;
};

/// A leading option that cannot be read ("--site" without a folder).
class OptionError : public Error {
public:
    using Error::Error;
};

/// Takes `--site DIR` and `--version` out of the leading options of `arguments`; the program's
/// own options named in `withValue` keep the word after them, so options come in any order.
/// Raises OptionError.
LeadingOptions takeLeadingOptions(std::vector<std::string>& arguments,
                                  std::initializer_list<std::string_view> withValue = {});

/// The folder of `--site DIR` as the programs use it: a relative DIR is taken from the working
/// folder; the result is absolute and ends with the separator. Raises Error, naming
/// the folder, when DIR does not exist or is not a folder.
std::string siteFolder(const std::string& dir);

}  // namespace corvane::rtl
