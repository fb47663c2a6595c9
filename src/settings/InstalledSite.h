#pragma once
/// Where the Debian package puts things, for the messages that must send an administrator to
/// them: the sites' folders (/etc/corvane/SITE), the programs' folder (/usr/bin) and the embedded
/// engine's lock folder that the units name (/run/corvane/lock). A site there belongs to the
/// package's user: root working on it with the embedded engine would leave that engine's lock
/// files and the site's databases to root, and every later run of the site would fail, so
/// corvane-settings refuses to, saying how to run it as the site's user.

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view installedSitesFolder = "/etc/corvane/";
inline constexpr std::string_view installedProgramFolder = "/usr/bin/";
inline constexpr std::string_view packageLockFolder = "/run/corvane/lock";

/// True when `folder` (ending with a separator) is a site of the package: /etc/corvane/<site>/.
bool isInstalledSite(const std::string& folder);

/// Empty unless this process runs as root on an installed site; then why it may not, ending with
/// the command that does the same as the site's user (`program` and its `words` after --site).
std::string administratorRefusal(const std::string& folder, const std::string& program,
                                 const std::string& words);

}  // namespace corvane
