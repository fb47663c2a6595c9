#pragma once
/// The root of the program's own errors: the Firebird layer's FirebirdError, the source layer's
/// OdbcError, ConversionError for a text that is not a value of the kind asked for, IoError for a
/// failed file operation. what() is the message the user sees; an error of a database layer
/// carries the server's or driver's own words, never an imitation of them.

#include <stdexcept>

namespace corvane {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane
