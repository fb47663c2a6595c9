#pragma once
/// An error thrown by a handler that the system calls (a window or dialog procedure) must not
/// cross the system's frames: it is kept here, the window ends what it was doing, and the error
/// is thrown again once the system has returned to our own code.

#include <exception>
#include <utility>

namespace corvane::ui::win32 {

class CarriedError {
public:
    /// Calls `handler`, keeping the first error it throws.
    template <typename Handler>
    void run(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            if (!error) {
                error = std::current_exception();
            }
        }
    }

    bool caught() const noexcept { return error != nullptr; }

    /// Throws the kept error, if any, and forgets it.
    void rethrow() {
        if (error) {
            std::rethrow_exception(std::exchange(error, nullptr));
        }
    }

private:
    std::exception_ptr error;
};

}  // namespace corvane::ui::win32
