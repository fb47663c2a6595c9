#pragma once
/// Owns one reference to a COM object and releases it when it goes away.

#include <utility>

namespace corvane::xml {

template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : object(std::exchange(other.object, nullptr)) {}

    Interface* get() const { return object; }
    Interface* operator->() const { return object; }
    /// Where a creating call writes the new reference; any held one is released first.
    Interface** out() {
        reset();
        return &object;
    }
    void reset() {
        if (object != nullptr) {
            std::exchange(object, nullptr)->Release();
        }
    }

private:
    Interface* object = nullptr;
};

}  // namespace corvane::xml
