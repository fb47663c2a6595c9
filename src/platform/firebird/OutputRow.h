#pragma once
/// The output message of a prepared statement: the buffer a row is fetched into, the columns
/// found by name, and each column's value converted to the kind a caller asks for.

#include <firebird/Interface.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/Client.h"
#include "platform/firebird/FbRef.h"
#include "platform/firebird/FieldLayout.h"
#include "platform/rtl/DateTime.h"

namespace corvane::fb {

/// What reading a blob column needs.
struct BlobContext {
    Status& status;
    Firebird::IAttachment* attachment;
    Firebird::ITransaction* transaction;
};

class OutputRow {
public:
    explicit OutputRow(Status& status) : status(status) {}
    OutputRow(const OutputRow&) = delete;
    OutputRow& operator=(const OutputRow&) = delete;

    /// Lays out the row for `metadata`, which it keeps.
    void reset(FbRef<Firebird::IMessageMetadata> metadata);
    void clear();

    Firebird::IMessageMetadata* metadata() const { return message.getHandle(); }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(storage.data()); }

    std::size_t count() const { return columns.size(); }
    const std::string& name(std::size_t column) const;
    /// By alias first, then by the underlying field's name, without regard to ASCII case.
    std::optional<std::size_t> find(std::string_view name) const;

    bool isNull(std::size_t column) const;
    std::string text(std::size_t column, const BlobContext& blobs) const;
    std::int32_t integer(std::size_t column, const BlobContext& blobs) const;
    double real(std::size_t column, const BlobContext& blobs) const;
    rtl::DateTime dateTime(std::size_t column, const BlobContext& blobs) const;

private:
    struct Column : FieldLayout {
        std::string alias;
        std::string field;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };

    const unsigned char* data(const Column& column) const;
    std::int64_t scaled(const Column& column) const;
    /// The text of a character column (not a blob), as the server sent it.
    std::string characters(const Column& column) const;
    [[noreturn]] void refuse(const Column& column, const char* wanted) const;

    Status& status;
    FbRef<Firebird::IMessageMetadata> message;
    std::vector<Column> columns;
    std::vector<std::uint64_t> storage;  // 8-byte units keep every field aligned
};

}  // namespace corvane::fb
