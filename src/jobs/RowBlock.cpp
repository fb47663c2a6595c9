#include "jobs/RowBlock.h"

#include "platform/source/Query.h"

namespace corvane::jobs {

RowBlock::RowBlock(std::size_t fieldCount, std::size_t capacity)
    : fieldCount(fieldCount), rowCapacity(capacity), cells(fieldCount * capacity) {}

void RowBlock::clear() {
    rows = 0;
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
            case Binding::TIMESTAMP:
                cell.number = query.asDateTime(field);
                break;
            case Binding::REFUSED:
                break;
        }
    }
    ++rows;
}

}  // namespace corvane::jobs
