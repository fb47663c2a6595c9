#pragma once
/// A site of one's own for whole runs of configured transfers: the program beside a parameter file
/// whose transfer sections are `sections`, a user database, an archive made by `tables` (each
/// statement committed) and a SQLite source made by `source`.

#include <memory>
#include <string>
#include <vector>

#include "support/RunFolder.h"

namespace corvane::test {

std::unique_ptr<RunFolder> transferSite(const std::string& label, const std::string& sections,
                                        const std::vector<std::string>& tables,
                                        const std::string& source);

}  // namespace corvane::test
