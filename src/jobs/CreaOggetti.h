#pragma once
/// Creates, in an open archive, the objects of a list that are not there yet (JobTables.h), each
/// in a transaction of its own, committed; an object that is there is left as it is. Every
/// object is reported as it is handled, created or already there, so that a run again reports
/// each one as there and changes nothing. A creation the server refuses stops the list with an
/// Error naming the object, then the server's message.

#include <functional>
#include <span>
#include <string>

#include "jobs/JobTables.h"

namespace corvane::fb {
class Database;
}

namespace corvane::jobs {

struct ObjectOutcome {
    /// "table OEE_LB_PRODUZIONI", "generator IDWAYDATI2COUNTER", "index IX_WAYDATI2_CARTONE on
    /// WAYDATI2 (DESCRIZIONE1, DESCRIZIONE3)".
    std::string what;
    bool created = false;
    /// For an index found under another name: that name.
    std::string foundAs;
};

void creaOggettiMancanti(fb::Database& archive, std::span<const ArchiveObject> objects,
                         const std::function<void(const ObjectOutcome&)>& report);

/// Runs one DDL statement in a transaction of its own and commits it.
void eseguiDdl(fb::Database& archive, const std::string& ddl);

/// Which indexes serve: any, or only descending ones (which give a column's largest value
/// without reading the table).
enum class IndexOrder { ANY, DESCENDING };

/// The name of an index of `table` (active, on columns, of the `order` asked) whose first columns
/// are `columns` (catalogue names separated by ", "), in that order; empty when it has none.
std::string indiceSuColonne(fb::Database& archive, const std::string& table,
                            const std::string& columns, IndexOrder order = IndexOrder::ANY);

/// True when the catalogue lists a generator (sequence) of exactly that name.
bool esisteGeneratore(fb::Database& archive, const std::string& name);

}  // namespace corvane::jobs
