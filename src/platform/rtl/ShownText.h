#pragma once
/// Text from outside the program (a source's values, a server's message) made safe to show on a
/// terminal, in the journal, in a log file or in a window: a control character is written as a
/// C escape, so that an escape sequence cannot act on the operator's terminal and a NUL cannot
/// cut the text short. ESC becomes "\x1b", NUL "\0", every other C0 control and DEL "\xNN".
/// Everything else stays as it is, a backslash included: what is shown once is shown the same
/// when it passes here again (a value named in a sentence, then the sentence at its output).
/// UTF-8 texts; a byte that is not UTF-8 is left to the output, as before. Nothing throws but
/// std::bad_alloc.

#include <string>
#include <string_view>

namespace corvane::rtl {

/// A value inside a sentence: every control character escaped, line breaks and tabs included,
/// so that the value stays on the sentence's line.
std::string shownValue(std::string_view text);

/// Lines for an output: line feeds and tabs kept (a server's message of several lines still
/// prints as lines), every other control character escaped.
std::string shownLines(std::string_view text);

}  // namespace corvane::rtl
