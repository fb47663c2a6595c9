#pragma once
/// A row refused because its key is already in the table. The server says so with one of two
/// errors: a primary-key or unique constraint ("violation of PRIMARY or UNIQUE KEY constraint")
/// or a unique index made with CREATE UNIQUE INDEX ("attempt to store duplicate value ... in
/// unique index"). Both are told by their codes, never by their wording.

#include <string_view>

#include "platform/firebird/FirebirdError.h"

namespace corvane::fb {

/// True when `error` is either refusal.
bool isUniqueViolation(const FirebirdError& error);

/// The condition of a PSQL handler that catches the same two errors:
/// "WHEN " + uniqueViolationCondition + " DO ...".
inline constexpr std::string_view uniqueViolationCondition =
    "GDSCODE unique_key_violation, GDSCODE no_dup";

}  // namespace corvane::fb
