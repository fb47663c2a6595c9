/*
 * Decides whether a folder is one of the package's sites and, when root works on such a site,
 * composes the refusal with the command to run in its place. administratorRefusal relies on
 * isInstalledSite for the folder's form, so the text it builds can cut the closing slash without
 * checking.
 */
#include "settings/InstalledSite.h"

#include "platform/rtl/FileOwner.h"

namespace corvane {

bool isInstalledSite(const std::string& folder) {
    // A folder no longer than the prefix names no site; refusing it here keeps site.size() - 1
    // below from wrapping round on an empty name.
    if (folder.size() <= installedSitesFolder.size() ||
        folder.compare(0, installedSitesFolder.size(), installedSitesFolder) != 0) {
        return false;
    }
    // One level below, as the units name it: /etc/corvane/%i.
    const std::string site = folder.substr(installedSitesFolder.size());
    // The first slash must also be the last character: "erp/" passes (3 == 3), "erp/old/" does not
    // (3 against 7), and neither does "erp" without its slash.
    return site.find('/') == site.size() - 1;
}

std::string administratorRefusal(const std::string& folder, const std::string& program,
                                 const std::string& words) {
    if (!rtl::runsAsAdministrator() || !isInstalledSite(folder)) {
        return "";
    }
    // The package makes the folder root:corvane; its group names the site's user.
    std::string user = "corvane";
    // A folder whose owner cannot be read, or whose group is root, keeps the default user.
    if (const auto owner = rtl::fileOwner(folder); owner && owner->group != "root") {
        user = owner->group;
    }
    const std::string site = folder.substr(0, folder.size() - 1);
    return "not run as root on the installed site " + site +
           ": the Firebird engine would leave its lock files in " + std::string(packageLockFolder) +
           " and the site's new databases to root, and every run of the site would then fail; "
           "run it as the site's user: sudo -u " +
           user + " env FIREBIRD_LOCK=" + std::string(packageLockFolder) + " " + program +
           " --site " + site + (words.empty() ? "" : " " + words);
}

}  // namespace corvane
