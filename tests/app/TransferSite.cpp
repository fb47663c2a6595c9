/*
 * Fills a fresh run folder with the program, its parameters, the source and the archive, then
 * hands ownership to the caller.
 */
#include "app/TransferSite.h"

#include <filesystem>

#include "support/Script.h"

namespace corvane::test {

std::unique_ptr<RunFolder> transferSite(const std::string& label, const std::string& sections,
                                        const std::vector<std::string>& tables,
                                        const std::string& source) {
    auto folder = std::make_unique<RunFolder>(label);
    // Throws if the program is already there, since copy_file does not overwrite by default.
    std::filesystem::copy_file(CORVANE_BINARY_DIR "/corvane", folder->executable());
    folder->prepare({}, sections);
    runSqlite(folder->sourceFile(), source);
    folder->createArchive(tables);
    return folder;
}

}  // namespace corvane::test
