/*
 * Judges whether a value needs braces and whether a driver reads them, and writes the braced form.
 * inBraces asks neither question, so the caller has to do so first.
 */
#include "platform/source/BracedValues.h"

#include <cctype>

#include "platform/rtl/TextCase.h"

namespace corvane::source {

bool needsBraces(const std::string& value) {
    // An empty value goes bare, and the check for it also guards front() and back().
    return value.find_first_of(";{}=") != std::string::npos ||
           (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                               std::isspace(static_cast<unsigned char>(value.back()))));
}

std::string doubledClosingBraces(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        out += c;
        // "a}b" becomes "a}}b", since a single '}' would end the braced value.
        if (c == '}') {
            out += '}';
        }
    }
    return out;
}

std::string inBraces(const std::string& value) {
    return "{" + doubledClosingBraces(value) + "}";
}

bool driverHonoursBraces(const std::string& driver) {
    return isSqlServerDriver(driver);
}

bool isSqlServerDriver(const std::string& driver) {
    // "FreeTDS" or its library named by path; "SQL Server", "ODBC Driver 18 for SQL Server",
    // "SQL Server Native Client 11.0".
    const std::string name = rtl::asciiUpper(driver);
    // FREETDS must be the whole name; the other two may stand anywhere in it, as in a path.
    return name == "FREETDS" || name.find("TDSODBC") != std::string::npos ||
           name.find("SQL SERVER") != std::string::npos;
}

}  // namespace corvane::source
