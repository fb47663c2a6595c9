#pragma once
/// A value of a trivially copyable type read from raw bytes at any alignment: a field of a
/// Firebird message, a row of an ODBC block buffer. The bytes must hold at least sizeof(T).

#include <cstring>
#include <type_traits>

namespace corvane::rtl {

template <typename T>
T loadRaw(const unsigned char* bytes) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace corvane::rtl
