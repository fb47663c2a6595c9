// A failed call's status becomes a FirebirdError also when memory is too short to copy it.

#include <gtest/gtest.h>

#include <ibase.h>

#include <new>
#include <string>

#include "platform/firebird/Client.h"

namespace corvane::fb {
namespace {

// A status whose copy cannot be made, as when memory is exhausted: the client's dispatcher
// turns the failed allocation into a null copy.
class UncopyableStatus : public Firebird::BaseStatusWrapper<UncopyableStatus> {
public:
    explicit UncopyableStatus(Firebird::IStatus* status) : BaseStatusWrapper(status) {}

    Firebird::IStatus* clone() const { throw std::bad_alloc(); }

    static void checkException(UncopyableStatus*) {}
};

struct StatusCase {
    const char* name;
    bool copyable;
    std::string message;
};

TEST(ErrorFromStatus, CarriesTheCodeAndTheTextsEvenWhenTheStatusCannotBeCopied) {
    const ISC_STATUS errors[] = {isc_arg_gds, isc_random, isc_arg_string,
                                 reinterpret_cast<ISC_STATUS>("TABX is held"), isc_arg_end};
    const StatusCase cases[] = {
        {"copyable", true, "TABX is held"},
        {"not copyable", false,
         "Firebird error 335544382 (its whole message could not be built: memory exhausted)\n"
         "-TABX is held"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FbDisposable<Firebird::IStatus> own(master()->getStatus());
        own->setErrors(errors);
        UncopyableStatus uncopyable(own.getHandle());
        uncopyable.setErrors(errors);
        const Firebird::IStatus* status =
            row.copyable ? static_cast<Firebird::IStatus*>(own.getHandle()) : &uncopyable;
        const FirebirdError error = errorFromStatus(status);
        EXPECT_EQ(std::string(error.what()), row.message);
        EXPECT_EQ(error.iscCode(), isc_random);
        EXPECT_EQ(error.sqlState(), "HY000");
    }
}

}  // namespace
}  // namespace corvane::fb
