#pragma once
/// What a message's metadata says of one field's value: its SQL type, sub-type, length in bytes,
/// character set and scale. The output row reads values by it; the input message compares it to
/// know when its layout must be rebuilt. Where the field sits in the buffer is not part of it.

#include <firebird/Interface.h>

namespace corvane::fb {

class ThrowingStatus;

/// The client's ids of the character sets whose texts may need more than a byte a character.
constexpr unsigned CHARSET_UNICODE_FSS = 3;
constexpr unsigned CHARSET_UTF8 = 4;
/// The room a character may take in a text of `charSet`: declared lengths are in bytes.
constexpr unsigned bytesPerCharacter(unsigned charSet) {
    return charSet == CHARSET_UTF8 ? 4 : charSet == CHARSET_UNICODE_FSS ? 3 : 1;
}

struct FieldLayout {
    unsigned type = 0;  // SQL_VARYING, SQL_LONG, ...
    int subType = 0;
    unsigned length = 0;  // bytes
    unsigned charSet = 0;
    int scale = 0;  // a power of ten: -2 for two decimals
    bool operator==(const FieldLayout&) const = default;
};

/// Field `index` of `metadata`; `status` is the wrapper of the call in progress.
FieldLayout readFieldLayout(ThrowingStatus* status, Firebird::IMessageMetadata* metadata,
                            unsigned index);

}  // namespace corvane::fb
