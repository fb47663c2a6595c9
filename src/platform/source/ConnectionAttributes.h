#pragma once
/// Further attributes of the source's ODBC connection, written as in a connection text:
/// "Port=1433;Encrypt=yes" (pairs NAME=VALUE separated by ';'; a value that holds ';' or starts
/// with '{' is written in braces, '}' doubled inside: "{a;b}"). Each pair reaches the driver as
/// its own: the name must be a plain attribute name, and the value is sent again by the rules of
/// BracedValues.h, so that no value can add a key. The names the connection sets itself (DRIVER,
/// DSN, SERVER, DATABASE, UID, PWD and the driver manager's FILEDSN and SAVEFILE) are refused,
/// and so is every name that speaks of a password: the source has one password, whose key is
/// the only value that is never shown. parseConnectionAttributes throws Error naming what it
/// cannot read.

#include <string>
#include <string_view>
#include <vector>

namespace corvane::source {

struct ConnectionAttribute {
    std::string name;
    std::string value;

    bool operator==(const ConnectionAttribute&) const = default;
};

/// The pairs of `text` in their order; an empty text (or one of blanks and ';') gives none.
std::vector<ConnectionAttribute> parseConnectionAttributes(std::string_view text);

}  // namespace corvane::source
