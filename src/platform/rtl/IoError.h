#pragma once
/// A failed file operation, carrying the operating system's error code; the message is
/// "I/O error <code>".

#include "platform/rtl/Error.h"

namespace corvane::rtl {

class IoError : public Error {
public:
    explicit IoError(int code);
    int code() const { return errorCode; }

private:
    int errorCode;
};

}  // namespace corvane::rtl
