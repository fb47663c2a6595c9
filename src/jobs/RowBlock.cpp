#include "jobs/RowBlock.h"

#include <algorithm>

#include "platform/source/Query.h"

namespace corvane::jobs {

RowBlock::RowBlock(std::size_t fieldCount, std::size_t capacity, std::size_t byteCapacity)
    : fieldCount(fieldCount),
      rowCapacity(capacity),
      byteCapacity(byteCapacity),
      cells(fieldCount * capacity) {}

void RowBlock::clear() {
    // A short text would be copied into the cell's old buffer, which would keep the size of
    // the longest text the cell ever held.
    // (The row after the last one may hold texts of an append that failed.)
    const std::size_t used = std::min(rows + 1, rowCapacity) * fieldCount;
    for (std::size_t cell = 0; cell < used; ++cell) {
        std::string().swap(cells[cell].text);
    }
    rows = 0;
    textBytes = 0;
    last = false;
    error = nullptr;
}

void RowBlock::append(const source::Query& query, const std::vector<Binding>& bindings) {
    CellValue* row = &cells[rows * fieldCount];
    for (std::size_t field = 0; field < fieldCount; ++field) {
        CellValue& cell = row[field];
        switch (bindings[field]) {
            case Binding::TEXT:
                cell.text = query.asString(field);
                textBytes += cell.text.size();
                break;
            case Binding::INTEGER:
                cell.integer = query.asInteger(field);
                break;
            case Binding::BOOLEAN:
                cell.integer = query.asBoolean(field) ? 1 : 0;
                break;
            case Binding::DOUBLE:
                cell.number = query.asFloat(field);
                break;
            case Binding::DATE:
                cell.number = query.asDateTime(field);
                break;
            case Binding::TIMESTAMP:
                cell.moment = query.asDayAndTime(field);
                break;
            case Binding::REFUSED:
                break;
        }
    }
    ++rows;
}

}  // namespace corvane::jobs
