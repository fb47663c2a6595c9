#pragma once
/// Names in SQL texts. One rule says what a name character is (ASCII letters, digits, '_' and
/// '$'); the parameter parser ends a :NAME marker at any other character, and a name written
/// into SQL (a table name from the parameter file, a column name from a source query) goes in as
/// written only when made of those characters. Any other name must not be able to change the
/// shape of the statement, so it is delimited; the plain names the archive's tables were created
/// with reach the server undelimited, so that the server upper-cases them as it did when they
/// were created.

#include <string>
#include <string_view>

namespace corvane::fb {

/// ASCII only: the server refuses an accented letter in an undelimited name ("Token unknown"),
/// so a column such as CITTà can only exist, and be reached, as a delimited name.
constexpr bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

/// True for a name made only of name characters. The empty name counts as ordinary: it cannot
/// add anything to a statement and lets the server report the missing name.
bool isOrdinaryName(std::string_view name);

/// The name as written when ordinary, else a Firebird delimited identifier ("..." with every
/// inner '"' doubled).
std::string sqlIdentifier(std::string_view name);

/// True when `name` can follow ':' as a parameter marker whole: a non-empty ordinary name.
bool isParameterName(std::string_view name);

/// True for a plain identifier: an ASCII letter followed by name characters. Where a name must
/// be written undelimited (a generator read by name), only such a name is accepted.
bool isPlainIdentifier(std::string_view name);

}  // namespace corvane::fb
