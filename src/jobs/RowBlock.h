#pragma once
/// A block of source rows on its way from the reading thread to the writing one: up to
/// `capacity` rows, each holding the values of the query's fields as the copier binds them
/// (text, integer, Boolean as 1 or 0, double, a date's day count, or a timestamp's exact day
/// and time; a refused field holds nothing). The cells are kept between uses, so a block that goes
/// round and round allocates nothing for its numbers; a text arrives as a string of its own from
/// the query, whose buffer the cell takes over, and clear() lets go of it, so a block holds no more
/// than its rows. A block is also full once its texts reach `byteCapacity` bytes: long values
/// travel a few to a block, however many rows a block may hold. A block also says whether it is the
/// last one, and carries the error that ended the reading after its rows, if any.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "jobs/Binding.h"
#include "platform/rtl/DateTime.h"

namespace corvane::source {
class Query;
}

namespace corvane::jobs {

struct CellValue {
    std::string text;
    std::int32_t integer = 0;
    double number = 0;
    /// A timestamp, exactly as the source gave it.
    rtl::DayAndTime moment;
};

class RowBlock {
public:
    RowBlock(std::size_t fieldCount, std::size_t capacity,
             std::size_t byteCapacity = static_cast<std::size_t>(-1));

    std::size_t size() const { return rows; }
    /// Bytes of the texts of the rows held.
    std::size_t bytes() const { return textBytes; }
    bool full() const { return rows == rowCapacity || textBytes >= byteCapacity; }
    void clear();

    /// Reads the query's current row into the next row of the block, one value per field in the
    /// form `bindings` gives. The block must not be full.
    void append(const source::Query& query, const std::vector<Binding>& bindings);

    const CellValue& value(std::size_t row, std::size_t field) const {
        return cells[row * fieldCount + field];
    }

    /// True for the block that ends the source: no block follows it.
    bool last = false;
    /// The error that stopped the reading after this block's rows; null when none.
    std::exception_ptr error;

private:
    std::size_t fieldCount;
    std::size_t rowCapacity;
    std::size_t byteCapacity;
    std::size_t rows = 0;
    std::size_t textBytes = 0;
    std::vector<CellValue> cells;
};

}  // namespace corvane::jobs
