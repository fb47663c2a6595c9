/*
 * Writes the text of an EXECUTE BLOCK for a fixed number of rows, prepares it once and runs it
 * again for each block of that size. One numbering, row by row and column by column, ties together
 * the declared parameters, the inserts, the key lookups and the binding in insert(), so a change
 * to one must be made to all. engineOf() supplies the engine that rowsPerBlock() needs to size a
 * block. The form chosen at construction fixes both the text and whether insert() reads an answer.
 */
#include "jobs/BlockInsert.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "jobs/BindRow.h"
#include "platform/firebird/FirebirdError.h"

namespace corvane::jobs {

namespace {

// The server's limit on the tables one request refers to.
constexpr std::size_t tableReferences = 256;

// The index runs across the rows, row * width + column: with six columns, column 3 of row 2 is
// V15, counting from zero.
std::string variable(std::size_t index) {
    return "V" + std::to_string(index);
}

std::string blockText(const std::string& table, const std::vector<std::string>& columns,
                      const std::vector<KeyColumns>& keys, std::size_t rows,
                      BlockInsert::Form form) {
    const bool skipping = form == BlockInsert::Form::SKIPPING_DUPLICATES;
    const std::size_t width = columns.size();
    std::string columnList;
    for (std::size_t column = 0; column < width; ++column) {
        columnList += (column > 0 ? ", " : "") + columns[column];
    }
    // The insert of row `row`, from its variables.
    const auto insertRow = [&](std::size_t row) {
        std::string insert = "INSERT INTO " + table + " (" + columnList + ") VALUES (";
        for (std::size_t column = 0; column < width; ++column) {
            insert += (column > 0 ? ", :" : ":") + variable(row * width + column);
        }
        return insert + ");";
    };

    std::string text = "EXECUTE BLOCK (";
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            // The markers are positional, so the order of these two loops is the order in which
            // insert() must bind. The sum row + column is zero for the first parameter alone,
            // which takes no comma.
            text += (row + column > 0 ? ", " : "") + variable(row * width + column) +
                    " TYPE OF COLUMN " + table + "." + columns[column] + " = ?";
        }
    }
    // The bare form answers with nothing: it adds every row or fails, and is executed in one
    // exchange. The skipping form answers with the rows it added.
    text += skipping ? ")\nRETURNS (ADDED INTEGER)\nAS\nBEGIN\n  ADDED = 0;\n" : ")\nAS\nBEGIN\n";
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t first = row * width;
        text += "  ";
        if (!skipping) {
            text += insertRow(row) + "\n";
            continue;
        }
        // Without keys no IF is written, and the handler alone deals with duplicates.
        if (!keys.empty()) {
            text += "IF (";
            for (std::size_t key = 0; key < keys.size(); ++key) {
                text += key > 0 ? " AND " : "";
                // A null in a key column makes its comparison unknown, so the lookup finds nothing
                // and the row goes on to the insert.
                text += "NOT EXISTS (SELECT 1 FROM " + table + " WHERE ";
                for (std::size_t part = 0; part < keys[key].size(); ++part) {
                    const std::size_t column = keys[key][part];
                    text += (part > 0 ? " AND " : "") + columns[column] +
                            " = :" + variable(first + column);
                }
                text += ")";
            }
            text += ") THEN ";
        }
        // The count is raised after the insert and inside the same inner block, so a duplicate
        // jumps to the handler before it is counted. Other errors are not caught and fail the
        // request.
        text += "BEGIN " + insertRow(row) + " ADDED = ADDED + 1; WHEN " +
                std::string(fb::uniqueViolationCondition) + " DO BEGIN END END\n";
    }
    // SUSPEND sends the single result row, whose ADDED insert() reads.
    return text + (skipping ? "  SUSPEND;\nEND" : "END");
}

}  // namespace

BlockInsert::Engine BlockInsert::engineOf(fb::Database& archive, fb::Transaction& transaction) {
    fb::Statement query(archive, transaction);
    query.prepare(
        "SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') AS PROTOCOL FROM RDB$DATABASE");
    query.execute();
    // The variable is null for an embedded connection, which has no network protocol.
    return query.fetch() && !query.isNull("PROTOCOL") ? Engine::SERVER : Engine::EMBEDDED;
}

std::size_t BlockInsert::rowsPerBlock(std::size_t wanted, std::size_t columnCount,
                                      std::size_t keyCount, Engine engine) {
    // Each row costs one reference for its insert and one for each key: two keys give 256 / 3, at
    // most 85 rows.
    std::size_t rows = std::min(wanted, tableReferences / (1 + keyCount));
    if (columnCount > 0) {
        // The division rounds down: six columns allow 192 / 6 = 32 rows embedded and 1024 / 6 =
        // 170 on a server.
        rows = std::min(
            rows, (engine == Engine::SERVER ? serverParameters : embeddedParameters) / columnCount);
    }
    // More columns than the ceiling would divide to zero; a block still carries one row.
    return std::max<std::size_t>(rows, 1);
}

BlockInsert::BlockInsert(fb::Database& database, fb::Transaction& transaction,
                         const std::string& table, const std::vector<std::string>& columns,
                         const std::vector<KeyColumns>& keys, std::vector<Binding> bindings,
                         std::size_t rows, Form form)
    : statement(database, transaction),
      bindings(std::move(bindings)),
      rowCount(rows),
      answers(form == Form::SKIPPING_DUPLICATES) {
    // The names with a colon in the text are the block's own variables, so only the question marks
    // may count as parameters.
    statement.prepare(blockText(table, columns, keys, rows, form),
                      fb::ParameterMarks::MARKERS_ONLY);
}

std::size_t BlockInsert::insert(const RowBlock& block) {
    // The prepared text has markers for rowCount rows, no more and no fewer, so a block of another
    // size needs another object.
    if (block.size() != rowCount) {
        throw std::logic_error("a block insert takes exactly its own number of rows");
    }
    const std::size_t width = bindings.size();
    for (std::size_t row = 0; row < rowCount; ++row) {
        bindRow(statement, row * width, block, row, bindings);
    }
    if (!answers) {
        statement.execute();
        return rowCount;
    }
    statement.executeSingleton();
    statement.fetch();
    return static_cast<std::size_t>(statement.asInteger("ADDED"));
}

}  // namespace corvane::jobs
