#pragma once
/// The error a call throws, for the tests of failure paths, in place of try / FAIL / catch:
///
///     EXPECT_EQ(messageOf([&] { query.open("SELEC 1"); }), "...");
///     const auto error = errorOf<fb::FirebirdError>([&] { transaction.commit(); });
///     EXPECT_EQ(error.iscCode(), 335544336L);
///
/// When the call returns, or throws an error that is not an E, the test fails and goes no
/// further: the helper throws on, and GoogleTest reports what escaped the test body.

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace corvane::test {

/// What errorOf and messageOf throw when the call threw nothing.
class NoErrorThrown : public std::logic_error {
public:
    NoErrorThrown() : std::logic_error("the call threw no error") {}
};

/// `take` applied to the E that `call` throws.
template <class E, class F, class Take>
auto caughtAs(F&& call, Take&& take) -> decltype(take(std::declval<const E&>())) {
    try {
        try {
            std::forward<F>(call)();
        } catch (const E& error) {
            return take(error);
        }
    } catch (const std::exception& other) {
        ADD_FAILURE() << "the call threw another error: " << other.what();
        throw;
    }
    ADD_FAILURE() << "the call threw no error";
    throw NoErrorThrown();
}

/// A copy of the E that `call` throws, to ask it for its codes (ISC code, SQLSTATE, records).
template <class E, class F>
E errorOf(F&& call) {
    static_assert(!std::is_same_v<E, std::exception>,
                  "a std::exception copied loses its message: ask messageOf for it");
    return caughtAs<E>(std::forward<F>(call), [](const E& error) { return error; });
}

/// The message (what()) of the E that `call` throws.
template <class E = std::exception, class F>
std::string messageOf(F&& call) {
    return caughtAs<E>(std::forward<F>(call),
                       [](const E& error) { return std::string(error.what()); });
}

}  // namespace corvane::test
