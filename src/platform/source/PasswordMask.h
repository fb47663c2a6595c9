#pragma once
/// Keeps a source password out of every text a person or a log can see: the memo, standard
/// output and error, message boxes. The connection text's password field always shows the fixed
/// mask. In any other text (a driver's message, which may quote the connection back; the other
/// connection values) the password is masked only where it stands as a whole value, raw or in its
/// braced ODBC form: masking it inside longer words or values would show, around the mask, what
/// the password is not, and so hint at what it is.

#include <string>
#include <string_view>

namespace corvane::source {

inline constexpr const char* mascheraPassword = "********";

/// `text` with every whole-value occurrence of `password` (and of its '}'-doubled form) replaced
/// by the mask. An occurrence is a whole value when neither neighbour could belong to it: the
/// text's ends, blanks, quotes and the punctuation that bounds values (= ; , : ( ) [ ] { } < >),
/// or a full stop that ends a sentence. An empty password hides nothing.
std::string maskPassword(std::string_view text, std::string_view password);

}  // namespace corvane::source
