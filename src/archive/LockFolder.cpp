#include "archive/LockFolder.h"

#include <cerrno>
#include <cstring>

#include "platform/rtl/FileOwner.h"
#include "platform/rtl/Paths.h"

namespace corvane {

std::string lockFolderProblem(const fb::FirebirdError& error, const std::string& database) {
    if (!error.ioError()) {
        return "";
    }
    const std::string& file = error.ioFault().file;
    const std::string folder = rtl::extractFilePath(file);
    if (file.empty() || folder == rtl::extractFilePath(database)) {
        return "";  // the database itself, or the temporary file it is created as
    }
    const std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    const rtl::Owner self = rtl::processOwner();
    const long reason = error.ioFault().systemError;
    std::string said = "the Firebird lock folder " + bare + " stands in the way: its file " +
                       rtl::extractFileName(file);
    if (const auto owner = rtl::fileOwner(file)) {
        said += " belongs to " + owner->text() + " and";
    }
    said += " cannot be opened by the user " + self.user;
    if (reason != 0) {
        said += std::string(" (") + std::strerror(static_cast<int>(reason)) + ")";
    }
    // Every process of the sites' user needs every file of the folder: what another user left
    // there is handed over, which a run at work meanwhile does not notice.
    if (reason == EACCES || reason == EPERM) {
        return said + "; fix, as root: chown -R " + self.text() + " " + bare;
    }
    return said + "; fix, as root: install -d -o " + self.user + " -g " + self.group + " -m 0770 " +
           bare + " (FIREBIRD_LOCK names it)";
}

}  // namespace corvane
