/*
 * Walks the SQL once, left to right, in spans: each pass of the loop finds where the span at the
 * current position ends, then copies it or puts '?' in its place. Both entry points share this
 * walk and differ only in whether :NAME is recognised.
 */
#include "platform/firebird/NamedParameters.h"

#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/rtl/QuotedPart.h"
#include "platform/rtl/TextCase.h"

namespace corvane::fb {

NamedParameters NamedParameters::parse(std::string_view sql) {
    return scan(sql, true);
}

NamedParameters NamedParameters::parseMarkers(std::string_view sql) {
    return scan(sql, false);
}

NamedParameters NamedParameters::scan(std::string_view sql, bool names) {
    NamedParameters result;
    result.sql.reserve(sql.size());
    std::size_t unnamed = 0;
    std::size_t at = 0;
    while (at < sql.size()) {
        char c = sql[at];
        std::size_t end = at + 1;
        if (c == '\'' || c == '"') {
            end = rtl::quotedPartEnd(sql, at, c);
        } else if (c == '-' && sql.substr(at, 2) == "--") {
            end = sql.find('\n', at);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && sql.substr(at, 2) == "/*") {
            // Searching from at + 2 keeps the star of the opening mark from also serving as the
            // closing one. An unclosed comment runs to the end of the text.
            end = sql.find("*/", at + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (names && c == ':' && at + 1 < sql.size() && isNameCharacter(sql[at + 1])) {
            end = at + 1;
            while (end < sql.size() && isNameCharacter(sql[end])) {
                ++end;
            }
            std::string name = rtl::asciiUpper(sql.substr(at + 1, end - at - 1));
            // A repeated name shares one index: "a = :x or b = :X or c = :y" gives names X, Y and
            // positions 0, 0, 1.
            std::optional<std::size_t> known = result.find(name);
            if (!known) {
                known = result.names.size();
                result.names.push_back(std::move(name));
            }
            result.positions.push_back(*known);
            result.sql += '?';
            at = end;
            continue;
        } else if (c == '?') {
            result.positions.push_back(unnamed++);
        }
        result.sql.append(sql.substr(at, end - at));
        at = end;
    }
    // With names off the list of names stays empty, so a :NAME beside '?' markers does not raise
    // this.
    if (unnamed > 0 && !result.names.empty()) {
        throw FirebirdError("Parameters must be written either all as :NAME or all as '?'");
    }
    return result;
}

// Only the argument is upper-cased here, because scan stored the names in upper case already.
std::optional<std::size_t> NamedParameters::find(std::string_view name) const {
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& known = names[index];
        if (known.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; same && i < name.size(); ++i) {
            same = rtl::upperAscii(name[i]) == known[i];
        }
        if (same) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::fb
