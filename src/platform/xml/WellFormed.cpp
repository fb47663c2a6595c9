/*
 * Looks for the first fault in an XML text without building a tree, and gives its byte offset and
 * a description, or nullopt. One pass checks the encoding and the characters, a second one walks
 * the markup. The second relies on the first having ruled out NUL bytes, so the order in
 * firstFault() matters. The walk keeps a position, a nesting depth and a flag for the document
 * element; each handler moves the position past what it accepted or records a fault, which ends
 * the walk.
 */
#include "platform/xml/WellFormed.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Utf8.h"

namespace corvane::xml {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Leaves out the surrogates D800 to DFFF, FFFE, FFFF and the control characters other than tab,
// line feed and carriage return. Raw characters and numeric references are both held to it.
bool allowedCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool hexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<TextFault> characterFault(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // Printable ASCII needs no decoding; controls and multi-byte sequences take the slower way
        // below.
        if (byte >= 0x20 && byte < 0x80) {
            ++pos;
            continue;
        }
        // decodeUtf8 works on pos itself, so the start of the sequence is kept for the fault.
        const std::size_t at = pos;
        const std::optional<char32_t> c = rtl::decodeUtf8(text, pos);
        if (!c) {
            return TextFault{static_cast<std::ptrdiff_t>(at), "Invalid UTF-8 byte sequence"};
        }
        if (!allowedCharacter(*c)) {
            return TextFault{static_cast<std::ptrdiff_t>(at), "Character not allowed in XML"};
        }
    }
    return std::nullopt;
}

namespace {

// The markup of a text whose characters are known to be allowed: no byte is NUL, so at() can
// stand for the end with one.
class Markup {
public:
    explicit Markup(std::string_view text) : text(text) {}

    std::optional<TextFault> scan() {
        // Left in place, the mark would count as data before the document element. Offsets still
        // count its three bytes.
        if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
            pos = byteOrderMark.size();
        }
        while (pos < text.size() && !fault) {
            if (depth > 0) {
                // Inside the document element only markup and references need a look.
                pos = std::min(text.find_first_of("<&", pos), text.size());
                if (pos == text.size()) {
                    break;
                }
            }
            const char c = text[pos];
            if (c == '<') {
                markup();
            } else if (depth == 0 && !blank(c)) {
                outside();
            } else if (c == '&') {
                reference();
            } else {
                // Only blanks at depth 0 get here, since deeper down the search stops at '<' or
                // '&' alone.
                ++pos;
            }
        }
        // For "<a>" the depth is still 1 at the end, and the fault lies at offset 3, the text's
        // length.
        if (!fault && depth > 0) {
            // Cut off inside the document element.
            fail(text.size(), "Start-end tags mismatch");
        }
        return fault;
    }

private:
    char at(std::size_t i) const { return i < text.size() ? text[i] : '\0'; }
    bool startsWith(std::string_view prefix) const {
        return text.substr(pos, prefix.size()) == prefix;
    }
    void fail(std::size_t offset, std::string description) {
        fault = TextFault{static_cast<std::ptrdiff_t>(offset), std::move(description)};
    }
    // Without an end, pos stays on the opening '<', so the fault points at the markup that was
    // never finished.
    void skipPast(std::string_view end) {
        const std::size_t found = text.find(end, pos);
        if (found == std::string_view::npos) {
            fail(pos, "Unterminated markup");
            return;
        }
        pos = found + end.size();
    }

    // Data where only blanks, comments and processing instructions may stand.
    void outside() {
        fail(pos, rootSeen ? "Unexpected data after the document element"
                           : "Unexpected data before the document element");
    }

    // The particular "<!" forms come before the general test for '!', which would otherwise reject
    // comments and CDATA too.
    void markup() {
        if (startsWith("<!--")) {
            skipPast("-->");
        } else if (startsWith("<?")) {
            skipPast("?>");
        } else if (startsWith("<![CDATA[")) {
            // CDATA is character data, so it may stand only inside the document element.
            if (depth == 0) {
                outside();
                return;
            }
            skipPast("]]>");
        } else if (startsWith("<!DOCTYPE")) {
            fail(pos, "Document type declarations are not accepted");
        } else if (at(pos + 1) == '!') {
            fail(pos, "Unrecognized markup");
        } else {
            tag();
        }
    }

    // A start, end or empty-element tag; pos is on its '<'.
    void tag() {
        const std::size_t start = pos;
        const bool closing = at(pos + 1) == '/';
        // Also keeps depth from wrapping below zero: an end tag is turned away here when nothing
        // is open.
        if (depth == 0 && (rootSeen || closing)) {
            outside();
            return;
        }
        pos += closing ? 2 : 1;
        // Stopping at '/' lets "<a/>" end its name before the slash.
        while (at(pos) != '\0' && !blank(at(pos)) && at(pos) != '>' && at(pos) != '/') {
            ++pos;
        }
        names.clear();
        bool empty = false;
        // At the end of the text at() gives NUL, attribute() finds no name and returns false, so a
        // cut-off tag leaves the loop with a fault.
        for (;;) {
            while (blank(at(pos))) {
                ++pos;
            }
            if (at(pos) == '>') {
                ++pos;
                break;
            }
            if (at(pos) == '/' && at(pos + 1) == '>') {
                pos += 2;
                empty = true;
                break;
            }
            if (!attribute()) {
                // A fault found inside a value is the more exact one and is kept. "<a b='<'>"
                // reports the '<' at offset 6, while "<a b=1>" gets the general message at offset
                // 5.
                if (!fault) {
                    fail(pos, "Error parsing element attribute");
                }
                return;
            }
        }
        if (!duplicates(start)) {
            return;
        }
        // An empty element leaves the depth alone, so "<a/>" as document element ends at depth 0
        // with rootSeen set, and a further tag is then refused.
        if (closing) {
            --depth;
        } else if (!empty) {
            ++depth;
        }
        rootSeen = true;
    }

    // name = "value", with pos on the name; false when it is not shaped so or its value is not.
    bool attribute() {
        const std::size_t nameStart = pos;
        while (at(pos) != '\0' && !blank(at(pos)) && at(pos) != '=' && at(pos) != '>' &&
               at(pos) != '/') {
            ++pos;
        }
        if (pos == nameStart) {
            return false;
        }
        names.push_back(text.substr(nameStart, pos - nameStart));
        while (blank(at(pos))) {
            ++pos;
        }
        if (at(pos) != '=') {
            return false;
        }
        ++pos;
        while (blank(at(pos))) {
            ++pos;
        }
        const char quote = at(pos);
        if (quote != '"' && quote != '\'') {
            return false;
        }
        ++pos;
        // Only the quote that opened the value closes it; the other kind is plain text, as in
        // "it's".
        const char stops[] = {quote, '<', '&'};
        for (;;) {
            pos = std::min(text.find_first_of(std::string_view(stops, 3), pos), text.size());
            const char c = at(pos);
            if (c == quote) {
                ++pos;
                return true;
            }
            if (c == '<') {
                fail(pos, "Character '<' in an attribute value");
                return false;
            }
            // Neither quote, '<' nor '&' means the text ended inside the value; tag() words the
            // fault.
            if (c != '&') {
                return false;
            }
            reference();
            if (fault) {
                return false;
            }
        }
    }

    // Sorted rather than compared pairwise: a tag may hold any number of attributes.
    bool duplicates(std::size_t tagStart) {
        if (names.size() < 2) {
            return true;
        }
        std::sort(names.begin(), names.end());
        const auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice == names.end()) {
            return true;
        }
        fail(tagStart, "Duplicate attribute " + std::string(*twice));
        return false;
    }

    // A reference; pos is on its '&' and ends past its ';'.
    void reference() {
        const std::size_t start = pos;
        if (at(pos + 1) == '#') {
            characterReference(start);
            return;
        }
        // The ';' is part of each entry, so "&amp" without it does not match.
        for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
            if (startsWith(entity)) {
                pos += entity.size();
                return;
            }
        }
        fail(start, "Reference to an undefined entity, or a bare '&'");
    }

    void characterReference(std::size_t start) {
        // Only a small x marks hexadecimal; "&#X41;" finds no digit after "&#" and is malformed.
        const bool hex = at(start + 2) == 'x';
        pos = start + (hex ? 3 : 2);
        const std::size_t digits = pos;
        // Held at 0x110000 at most, so the largest step, 0x110000 * 16 + 15 = 0x110000F, still
        // fits in 32 bits.
        char32_t code = 0;
        while (hex ? hexDigit(at(pos)) : (at(pos) >= '0' && at(pos) <= '9')) {
            const char d = at(pos);
            // Setting bit 0x20 turns a capital into its small letter, so 'F' and 'f' both give 15.
            // "&#x4F;" becomes 4 * 16 + 15 = 79, the letter O.
            const auto value = static_cast<char32_t>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
            // Past the last code point the value only has to stay past it.
            code = std::min<char32_t>(code * (hex ? 16 : 10) + value, 0x110000);
            ++pos;
        }
        if (pos == digits || at(pos) != ';') {
            fail(start, "Malformed character reference");
            return;
        }
        ++pos;
        // The same rule as for raw characters, so "&#0;" is refused although its form is right.
        if (!allowedCharacter(code)) {
            fail(start, "Character reference to a character XML does not allow");
        }
    }

    std::string_view text;
    std::size_t pos = 0;
    std::size_t depth = 0;
    bool rootSeen = false;
    // The current tag's attribute names, as views into text, so the caller's text must outlive the
    // scan. The vector is a member so that its storage is reused from tag to tag.
    std::vector<std::string_view> names;
    std::optional<TextFault> fault;
};

}  // namespace

// Expects a text that characterFault() has passed: a NUL byte in it would look like the end to
// at().
std::optional<TextFault> markupFault(std::string_view text) {
    return Markup(text).scan();
}

// A character fault wins even when a markup fault stands earlier in the text, because the markup
// is not looked at until all characters have passed.
std::optional<TextFault> firstFault(std::string_view text) {
    if (auto fault = characterFault(text)) {
        return fault;
    }
    return markupFault(text);
}

}  // namespace corvane::xml
