#pragma once
/// The input message of a prepared statement: the values bound to its named parameters and the
/// message the server receives. The message layout follows the kinds of the bound values (the
/// server converts each to its parameter's type) and is rebuilt only when a kind changes or a
/// text outgrows its room, so executing the same statement row after row allocates nothing.

#include <firebird/Interface.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/Client.h"
#include "platform/firebird/FbRef.h"
#include "platform/firebird/FieldLayout.h"

namespace corvane::fb {

class InputMessage {
public:
    explicit InputMessage(Status& status) : status(status) {}
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;

    /// Starts over for a newly prepared statement: `positions` maps each positional parameter
    /// of `prepared` to one of `nameCount` bound values. Every value starts as NULL.
    void reset(Firebird::IMessageMetadata* prepared, const std::vector<std::size_t>& positions,
               std::size_t nameCount);
    void clear();

    void setText(std::size_t name, std::string_view value);
    /// False when `text` is longer than a character parameter bound to `name` can hold: the
    /// server would refuse it with "string right truncation".
    bool holds(std::size_t name, std::string_view text) const;
    void setInt(std::size_t name, std::int32_t value);
    void setDouble(std::size_t name, double value);
    void setDate(std::size_t name, ISC_DATE value);
    void setTimestamp(std::size_t name, ISC_TIMESTAMP value);
    void setNull(std::size_t name);

    /// Lays the bound values into the message; a text meant for a blob parameter is written into
    /// a new blob first.
    void build(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);
    /// Null when the statement has no parameters.
    Firebird::IMessageMetadata* metadata() const { return message.getHandle(); }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(storage.data()); }

private:
    enum class Kind { NUL, TEXT, INT, DOUBLE, DATE, TIMESTAMP };
    struct Value {
        Kind kind = Kind::NUL;
        std::string text;
        std::int32_t integer = 0;
        double real = 0;
        ISC_TIMESTAMP timestamp{};
    };
    /// A parameter's layout in the message.
    using Slot = FieldLayout;

    Value& value(std::size_t name);
    Slot wanted(std::size_t position) const;
    void rebuild();
    void write(std::size_t position, Firebird::IAttachment* attachment,
               Firebird::ITransaction* transaction);

    Status& status;
    std::vector<Value> values;
    std::vector<std::size_t> positions;
    std::vector<Slot> prepared;
    std::vector<Slot> slots;
    std::vector<Slot> next;
    std::vector<unsigned> offsets;
    std::vector<unsigned> nullOffsets;
    FbRef<Firebird::IMessageMetadata> message;
    std::vector<std::uint64_t> storage;  // 8-byte units keep every field aligned
};

}  // namespace corvane::fb
