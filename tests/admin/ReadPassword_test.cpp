// The password line of `corvane-settings login`, as it comes through a pipe.

#include "admin/ReadPassword.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace corvane::admin {
namespace {

// Feeds readPasswordLine from a string stream and checks that it takes the first line without its
// LF or CRLF, keeps blanks, and tells an empty line, which is an empty password, from an empty
// stream, which is no password.
struct LineCase {
    std::string input;
    std::optional<std::string> password;
};

TEST(ReadPassword, TakesTheFirstLineWithoutItsEnd) {
    const LineCase cases[] = {
        {"s3gret0\n", "s3gret0"},
        {"s3gret0\r\n", "s3gret0"},
        {"s3gret0", "s3gret0"},
        {"con spazi \n", "con spazi "},
        {"primo\nsecondo\n", "primo"},
        {"\n", ""},
        {"", std::nullopt},
    };
    for (const auto& row : cases) {
        std::istringstream in(row.input);
        EXPECT_EQ(readPasswordLine(in), row.password) << "input: " << row.input;
    }
}

}  // namespace
}  // namespace corvane::admin
