#pragma once
/// The destination table of a configured transfer, made from its source query's column
/// descriptions: one column per source column, named as the copier names it (upper-cased, see
/// TableCopier.h) and written as fb::SqlIdentifier.h says, of the Firebird type its field type
/// maps back to, with the length the source gives, NOT NULL where the source says the column
/// cannot be NULL; and a primary key on the columns named by the section's ChiavePrimaria, when
/// there are any. A column whose field type the copier refuses is refused here too, naming it, as
/// a run would ("Formato campo sconosciuto ..."). Errors are corvane::Error.

#include <string>
#include <vector>

#include "platform/source/Query.h"

namespace corvane::jobs {

/// The Firebird type a source field is created with: VARCHAR(n) for a text of a known length
/// up to 8,191 characters (the most a UTF-8 VARCHAR holds), a text blob for a longer or unknown
/// one; SMALLINT, INTEGER (a Word too), SMALLINT for a Boolean (the copier writes 1 or 0),
/// DOUBLE PRECISION, NUMERIC(p,s) for a decimal of at most 18 digits (DOUBLE PRECISION beyond),
/// DATE, TIMESTAMP.
std::string tipoColonna(const source::Field& field);

/// CREATE TABLE for `tabella` (as configured: written as fb::SqlIdentifier.h says).
std::string tabellaDaQuery(const std::string& tabella, const std::vector<source::Field>& fields,
                           const std::vector<std::string>& chiavePrimaria);

}  // namespace corvane::jobs
