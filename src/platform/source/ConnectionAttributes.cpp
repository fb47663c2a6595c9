/*
 * Turns a text of NAME=VALUE pairs separated by semicolons into a list of attributes in the order
 * given. One position moves through the text: each round takes a name, checks it against the rules
 * and the attributes already accepted, then reads a plain or braced value. The first piece that
 * breaks a rule throws, so a caller gets the whole list or none of it.
 */
#include "platform/source/ConnectionAttributes.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/rtl/Error.h"
#include "platform/rtl/TextCase.h"

namespace corvane::source {

namespace {

constexpr std::string_view blanks = " \t";

// Set by the connection itself, or read by the driver manager as a file to read or write.
constexpr std::array<std::string_view, 8> ownNames = {"DRIVER", "DSN",      "FILEDSN", "SAVEFILE",
                                                      "SERVER", "DATABASE", "UID",     "PWD"};

// The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == ' ';
}

void checkName(const std::string& name, const std::vector<ConnectionAttribute>& before) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) {
        throw Error("\"" + name + "\" is no attribute name: a name begins with a letter");
    }
    for (char c : name) {
        if (!isNameCharacter(c)) {
            throw Error("\"" + name +
                        "\" is no attribute name: a name holds letters, digits, '_', '-', '.' "
                        "and blanks only");
        }
    }
    const std::string upper = rtl::asciiUpper(name);
    for (std::string_view own : ownNames) {
        if (upper == own) {
            throw Error("the attribute " + name +
                        " is the connection's own: give it with its DBSORGENTE_ key");
        }
    }
    // Matched anywhere in the name, so "SslPassword" is refused too.
    if (upper.find("PWD") != std::string::npos || upper.find("PASSWORD") != std::string::npos) {
        throw Error("the attribute " + name +
                    " would hold a password, which is shown wherever attributes are: the source's "
                    "password goes in DBSORGENTE_PWD only");
    }
    // Case is ignored, so "Encrypt" and "ENCRYPT" count as the same attribute.
    for (const ConnectionAttribute& earlier : before) {
        if (rtl::sameTextAscii(earlier.name, name)) {
            throw Error("the attribute " + name + " is given twice");
        }
    }
}

// The braced value that starts at `text[at]` ('{'); `at` ends past its closing brace.
std::string bracedValue(std::string_view text, std::size_t& at, const std::string& name) {
    std::string value;
    // For "{a}}b};" the doubled brace yields one '}', the value is "a}b" and `at` stops on the
    // ';'.
    for (++at; at < text.size(); ++at) {
        if (text[at] != '}') {
            value += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '}') {
            value += '}';
            ++at;
        } else {
            ++at;
            return value;
        }
    }
    throw Error("the value of " + name + " opens a brace that it does not close");
}

}  // namespace

std::vector<ConnectionAttribute> parseConnectionAttributes(std::string_view text) {
    std::vector<ConnectionAttribute> attributes;
    std::size_t at = 0;
    while (at < text.size()) {
        if (blanks.find(text[at]) != std::string_view::npos || text[at] == ';') {
            ++at;
            continue;
        }
        const std::size_t end = text.find(';', at);
        const std::size_t equals = text.find('=', at);
        // A ';' before the next '=' means this piece has no '=' of its own: in "A;B=1" it is "A"
        // that is refused. Without this test the name would run on to "A;B".
        if (equals == std::string_view::npos || (end != std::string_view::npos && end < equals)) {
            // With no further ';', `end` is npos and substr stops at the end of the text.
            const std::string_view piece = text.substr(at, end - at);
            throw Error("\"" + std::string(rtl::trimmed(piece, blanks)) +
                        "\" is no NAME=VALUE pair");
        }
        ConnectionAttribute attribute;
        attribute.name = std::string(rtl::trimmed(text.substr(at, equals - at), blanks));
        checkName(attribute.name, attributes);
        at = equals + 1;
        // Blanks go first, so that a brace after them still opens a braced value.
        while (at < text.size() && blanks.find(text[at]) != std::string_view::npos) {
            ++at;
        }
        if (at < text.size() && text[at] == '{') {
            attribute.value = bracedValue(text, at, attribute.name);
            while (at < text.size() && blanks.find(text[at]) != std::string_view::npos) {
                ++at;
            }
            if (at < text.size() && text[at] != ';') {
                throw Error("the value of " + attribute.name +
                            " goes on after its closing brace (a '}' inside braces is written "
                            "'}}')");
            }
        } else {
            // Only ';' ends a plain value: "A=b=c" gives "b=c", and "A=" gives an empty value.
            const std::size_t valueEnd = text.find(';', at);
            attribute.value = std::string(rtl::trimmed(text.substr(at, valueEnd - at), blanks));
            at = valueEnd == std::string_view::npos ? text.size() : valueEnd;
        }
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

}  // namespace corvane::source
