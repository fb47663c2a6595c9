#pragma once
/// Turns SQL written with :NAME parameters into the positional '?' form the server prepares.
/// SQL written with '?' markers (generated statements) keeps them; its parameters have no names
/// and are bound by position. One text uses one form or the other. String literals ('...' with ''
/// inside), quoted identifiers ("..."), -- line comments and
/// /* block comments */ are copied untouched, so a colon inside them is not a parameter.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::fb {

struct NamedParameters {
    /// The text with every :NAME replaced by '?'.
    std::string sql;
    /// Distinct names, upper-cased (ASCII), in order of first appearance.
    std::vector<std::string> names;
    /// For each '?' in order, the index of its name in `names`, or its own position when the
    /// text was written with '?' markers.
    std::vector<std::size_t> positions;
    /// How many values are bound: the distinct names, or the '?' markers.
    std::size_t count() const { return names.empty() ? positions.size() : names.size(); }

    /// Raises FirebirdError when the text mixes :NAME and '?' markers.
    static NamedParameters parse(std::string_view sql);
    /// Only the '?' markers are parameters; the text is kept as written, a :NAME in it being
    /// the server's (a variable inside an EXECUTE BLOCK).
    static NamedParameters parseMarkers(std::string_view sql);
    /// Index of `name` in `names`, compared without regard to ASCII case.
    std::optional<std::size_t> find(std::string_view name) const;

private:
    static NamedParameters scan(std::string_view sql, bool names);
};

}  // namespace corvane::fb
