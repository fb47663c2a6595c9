#pragma once
/// A command of corvane-settings that did not do what it was asked; what() is the reason the
/// person reads, after the program's name, and the exit status is 1.

#include "platform/rtl/Error.h"

namespace corvane::admin {

class Failure : public Error {
public:
    using Error::Error;
};

}  // namespace corvane::admin
