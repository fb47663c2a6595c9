#pragma once
/// Names in SQL texts, by one rule. A name from outside (a table of the parameter file, a column
/// of a source query, a key or an Incrementale column) is first turned into the name the
/// catalogue holds (catalogueName, catalogueColumnName); that name is then written into SQL
/// undelimited only where the server reads it back exactly as written (upper-case letters,
/// digits, '_' and '$', a letter first, not a reserved word), and delimited otherwise, so that
/// no name can change the shape of a statement and every name reaches the column it names.
/// One rule says what a name character is (ASCII letters, digits, '_' and '$'); the parameter
/// parser ends a :NAME marker at any other character.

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

/// A table's name from outside as the catalogue holds it: an ordinary name as the server stores
/// one written undelimited (upper-cased), any other as written.
std::string catalogueName(std::string_view name);
/// A source query's column as the destination's column: its ASCII letters upper-cased, whatever
/// else it holds ("città" is the column CITTà).
std::string catalogueColumnName(std::string_view name);

/// True for a word the server reserves (DATE, USER, VALUE, POSITION, ORDER...), in any case.
bool isReservedWord(std::string_view name);

/// The catalogue's name `name` as written into SQL: as it stands where the server reads it back
/// unchanged, else a Firebird delimited identifier ("..." with every inner '"' doubled). The
/// empty name stays empty, so that the server reports the missing name.
std::string sqlIdentifier(std::string_view name);

/// True when `name` can follow ':' as a parameter marker whole: a non-empty ordinary name.
bool isParameterName(std::string_view name);

/// True for a plain identifier: an ASCII letter followed by name characters. Where a name must
/// be written undelimited (a generator read by name), only such a name is accepted.
bool isPlainIdentifier(std::string_view name);

}  // namespace corvane::fb
