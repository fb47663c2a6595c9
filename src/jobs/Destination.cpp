/*
 * Turns the fields of an open query into parallel lists of catalogue names, SQL names and
 * bindings, one entry for each field in query order. Other code matches them by index, so the
 * three must grow together.
 */
#include "jobs/Destination.h"

#include "platform/firebird/SqlIdentifier.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

Destination::Destination(const source::Query& query, const std::string& name)
    : table(fb::sqlIdentifier(fb::catalogueName(name))), catalogueTable(fb::catalogueName(name)) {
    for (std::size_t i = 0; i < query.fieldCount(); ++i) {
        catalogueColumns.push_back(fb::catalogueColumnName(query.field(i).name));
        columns.push_back(fb::sqlIdentifier(catalogueColumns.back()));
        bindings.push_back(bindingOf(query.field(i).type));
    }
}

}  // namespace corvane::jobs
