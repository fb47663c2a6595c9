#pragma once
/// What the archive's catalogue says of a table that a transfer writes into: whether it is
/// there, its columns (and which of them every insert must fill: NOT NULL without a default,
/// not an identity, not computed), whether a primary key, unique constraint or unique index
/// keeps a rerun from adding the same rows again, and whether an active BEFORE INSERT trigger
/// may fill columns the insert leaves out. Read in the caller's transaction; errors are
/// FirebirdError.

#include <string>
#include <vector>
#include "platform/firebird/Handles.h"

namespace corvane {

struct DestinationTable {
    struct Column {
        std::string name;
        bool needsValue = false;
        /// The characters a CHAR or VARCHAR column holds; 0 for any other type.
        std::size_t characters = 0;
    };
    bool exists = false;
    std::vector<Column> columns;
    bool uniqueKey = false;
    bool fillingTrigger = false;
};

/// `name` as the catalogue holds it (an ordinary name upper-cased, see fb::SqlIdentifier.h).
DestinationTable describeDestination(fb::Database& database, fb::Transaction& transaction,
                                     const std::string& name);

}  // namespace corvane
