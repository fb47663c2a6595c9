#pragma once
/// Where a copy failed, said in one sentence for the person who has to put it right, put in
/// front of the server's own message:
///
///     "CLIENTI row CODICE 4711: NOME holds 20 characters, the value has 57."
///
/// A row is named by the values of the table's primary key when the insert fills it, else by
/// its position in the query's result (counted from the row the copy started at). The column
/// is named when the server's message names it (a NOT NULL column, a foreign key) or when the
/// table's description shows which value does not fit (a text longer than its column, a number
/// outside its column's range, a text that is no number for a numeric column); for a length or
/// a range the sentence gives the value's size and the column's limit.
/// A copy that fails before any row (a column or a table the archive lacks) is named by its
/// section and its destination table.
/// Only a failure reads the catalogue, in the copy's own transaction; when it cannot be read the
/// sentence names the row by its position. Nothing here throws but std::bad_alloc.

#include <cstddef>
#include <string>
#include <vector>

#include "jobs/Binding.h"
#include "jobs/RowBlock.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Handles.h"

namespace corvane::jobs {

/// A copy's failure: the sentence that names where it failed, then the server's message, with
/// the server's codes.
class CopyError : public fb::FirebirdError {
public:
    CopyError(const std::string& sentence, const fb::FirebirdError& cause)
        : fb::FirebirdError(sentence + " " + cause.what(), cause.iscCode(), cause.sqlState(),
                            cause.allCodes()) {}
};

/// The row `row` of `rows`, at `position` (from 1) in the query's result, was refused by
/// `table` with `message`; `table` and `columns` (in the order of `bindings`) are named as the
/// catalogue holds them.
std::string failedRowSentence(fb::Database& archive, fb::Transaction& transaction,
                              const std::string& table, const std::vector<std::string>& columns,
                              const std::vector<Binding>& bindings, const RowBlock& rows,
                              std::size_t row, std::size_t position, const std::string& message);

/// The row named as failedRowSentence names it, followed by `detail`, a sentence of the
/// program's own: "CLIENTI row CODICE v1: <detail>."
std::string rowSentence(fb::Database& archive, fb::Transaction& transaction,
                        const std::string& table, const std::vector<std::string>& columns,
                        const std::vector<Binding>& bindings, const RowBlock& rows, std::size_t row,
                        std::size_t position, const std::string& detail);

/// The copy of `section` (empty when no section configured it) into `table` failed before its
/// first row with `message`.
std::string failedCopySentence(const std::string& section, const std::string& table,
                               const std::string& message);

}  // namespace corvane::jobs
