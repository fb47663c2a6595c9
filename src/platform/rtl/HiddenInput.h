#pragma once
/// Standard input with the terminal's echo turned off for as long as the guard lives, so that a
/// password typed at a prompt does not appear on the screen. When standard input is not a
/// terminal (a pipe, a file) nothing is changed. The echo is restored when the guard goes away.

namespace corvane::rtl {

class HiddenInput {
public:
    HiddenInput();
    ~HiddenInput();
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

    /// True when standard input is a terminal (and its echo is now off).
    bool isTerminal() const { return terminal; }

private:
    bool terminal = false;
    unsigned long savedMode = 0;
};

}  // namespace corvane::rtl
