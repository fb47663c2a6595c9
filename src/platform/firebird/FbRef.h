#pragma once
/// The single owners of Firebird client interfaces. FbRef holds a reference-counted interface
/// (attachment, transaction, statement, result set, blob, metadata, metadata builder) and
/// releases it when it goes; FbDisposable holds one that is disposed of (status, parameter block
/// builder). Both are move-only, like OdbcHandle on the source side. Calls that end an interface
/// themselves (commit, rollback, detach, close, free succeed by releasing it) are followed by
/// forget(), so that no interface is released twice and none is released by hand elsewhere.

#include <utility>

#include "platform/firebird/OutOfMemory.h"

namespace corvane::fb {

namespace detail {
// Releasing the last reference of an attachment, transaction or statement frees it in the
// engine; once the client ran out of memory the interface is left as it is (OutOfMemory.h).
struct Release {
    template <typename Interface>
    static void apply(Interface* handle) noexcept {
        if (!clientOutOfMemory()) {
            handle->release();
        }
    }
};
struct Dispose {
    template <typename Interface>
    static void apply(Interface* handle) noexcept {
        handle->dispose();
    }
};
}  // namespace detail

template <typename Interface, typename Policy>
class FbOwner {
public:
    FbOwner() = default;
    /// Takes over `handle` (the reference the client returned with it).
    explicit FbOwner(Interface* handle) noexcept : handle(handle) {}
    ~FbOwner() { reset(); }
    FbOwner(FbOwner&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    FbOwner& operator=(FbOwner&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    FbOwner(const FbOwner&) = delete;
    FbOwner& operator=(const FbOwner&) = delete;

    bool isValid() const { return handle != nullptr; }
    Interface* getHandle() const { return handle; }
    Interface* operator->() const { return handle; }

    /// Lets the interface go now.
    void reset(Interface* replacement = nullptr) noexcept {
        Interface* leaving = std::exchange(handle, replacement);
        if (leaving) {
            Policy::apply(leaving);
        }
    }
    /// Drops the interface without releasing it: the call that ended it released it already.
    void forget() noexcept { handle = nullptr; }

private:
    Interface* handle = nullptr;
};

template <typename Interface>
using FbRef = FbOwner<Interface, detail::Release>;
template <typename Interface>
using FbDisposable = FbOwner<Interface, detail::Dispose>;

}  // namespace corvane::fb
