#pragma once
/// Who owns a file and who this process is, by name, for messages that must say whose file stands
/// in a run's way and who may mend it ("root:firebird", "corvane:corvane"). On Windows, where
/// ownership is no matter for these files, nothing is known: empty names and false.

#include <optional>
#include <string>

namespace corvane::rtl {

struct Owner {
    std::string user;
    std::string group;
    /// "user:group".
    std::string text() const { return user + ":" + group; }
};

/// The owner of `path` (a link is not followed); none when it cannot be examined. A number
/// without a name stands as the number.
std::optional<Owner> fileOwner(const std::string& path);

/// The effective user of this process and that user's primary group.
Owner processOwner();

/// True when this process runs as the system's administrator (root).
bool runsAsAdministrator();

}  // namespace corvane::rtl
