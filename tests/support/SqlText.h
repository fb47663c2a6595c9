#pragma once
/// A text as an SQL string literal for the scripts fed to the command-line clients (sqlite3,
/// psql): the tests' set-ups and the demonstration's day of cutting-machine records. Values the
/// program itself sends are always bound, never written into SQL.

#include <string>

namespace corvane::test {

/// `text` between single quotes, each quote inside doubled.
inline std::string sqlText(const std::string& text) {
    std::string literal = "'";
    for (const char c : text) {
        literal += c;
        if (c == '\'') {
            literal += c;
        }
    }
    return literal + "'";
}

}  // namespace corvane::test
