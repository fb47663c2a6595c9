#include "platform/rtl/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::rtl {
namespace {

using namespace std::string_literals;

// Each text as a value inside a sentence and as lines for an output.
TEST(ShownText, ControlCharactersBecomeEscapesThatNoTerminalActsOn) {
    const struct {
        const char* name;
        std::string text;
        std::string value;
        std::string lines;
    } cases[] = {
        {"plain text", "CLIENTI row CODICE 4711", "CLIENTI row CODICE 4711",
         "CLIENTI row CODICE 4711"},
        {"empty", "", "", ""},
        {"escape sequence", "A\x1b[2JB", "A\\x1b[2JB", "A\\x1b[2JB"},
        {"NUL keeps what follows", "K1\0coda"s, "K1\\0coda", "K1\\0coda"},
        {"line feed and tab", "uno\ndue\ttre", "uno\\x0adue\\x09tre", "uno\ndue\ttre"},
        {"carriage return", "riga\r\n", "riga\\x0d\\x0a", "riga\\x0d\n"},
        {"bell, backspace, form feed", "\a\b\f", "\\x07\\x08\\x0c", "\\x07\\x08\\x0c"},
        {"last C0 control and DEL", "\x1f|\x7f", "\\x1f|\\x7f", "\\x1f|\\x7f"},
        {"blank and tilde are no controls", " ~", " ~", " ~"},
        {"a backslash stays one", "C:\\dati\\x1b", "C:\\dati\\x1b", "C:\\dati\\x1b"},
        {"letters beyond ASCII", "Città €\x1b", "Città €\\x1b", "Città €\\x1b"},
        {"a byte that is not UTF-8", "a\xff\x80z", "a\xff\x80z", "a\xff\x80z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownValue(c.text), c.value);
        EXPECT_EQ(shownLines(c.text), c.lines);
        // Shown again, a shown text stays as it is.
        EXPECT_EQ(shownValue(c.value), c.value);
        EXPECT_EQ(shownLines(c.lines), c.lines);
    }
}

// Every byte from 0 to 127: the printable ones as they are, the others four characters long
// (NUL two), each of them printable.
TEST(ShownText, NoControlCharacterIsLeftInAShownValue) {
    for (int code = 0; code < 128; ++code) {
        SCOPED_TRACE(code);
        const std::string shown = shownValue(std::string(1, static_cast<char>(code)));
        const bool control = code < 0x20 || code == 0x7f;
        EXPECT_EQ(shown.size(), !control ? 1u : code == 0 ? 2u : 4u);
        for (const char c : shown) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << shown;
        }
    }
}

}  // namespace
}  // namespace corvane::rtl
