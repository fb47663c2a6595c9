/*
 * Builds and runs an EXECUTE BLOCK that inserts, updates or leaves alone a fixed number of rows by
 * key. blockText generates the whole program once, repeating the same lookup and branches for each
 * row with its own input variables. The constructor prepares that text, and write fills the
 * parameters in the order in which the text declares them, then reads back the one row of counts.
 * The numbering of the variables, row times width plus column, is the agreement between the two
 * and must change in both places together.
 */
#include "jobs/UpsertBlock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "jobs/BindRow.h"

namespace corvane::jobs {

namespace {

std::string variable(std::size_t index) {
    return "V" + std::to_string(index);
}

// The held value of column `column`, read by the lookup.
std::string held(std::size_t column) {
    return "O" + std::to_string(column);
}

// The length of the held key column `part`, read with the row.
std::string heldLength(std::size_t part) {
    return "K" + std::to_string(part);
}

std::string blockText(const std::string& table, const std::vector<std::string>& columns,
                      const KeyColumns& key, const std::vector<Binding>& bindings,
                      std::size_t rows) {
    // The server compares texts as if the shorter were padded with blanks: 'v1' and 'v1  ' are
    // equal to it. Their lengths in bytes tell them apart.
    const auto isText = [&](std::size_t column) { return bindings[column] == Binding::TEXT; };
    const std::size_t width = columns.size();
    std::vector<std::size_t> others;
    for (std::size_t column = 0; column < width; ++column) {
        // Columns outside the key are the ones compared and updated; the key columns serve only
        // the lookup and the insert.
        if (std::find(key.begin(), key.end(), column) == key.end()) {
            others.push_back(column);
        }
    }
    std::string columnList;
    for (std::size_t column = 0; column < width; ++column) {
        columnList += (column > 0 ? ", " : "") + columns[column];
    }

    std::string text = "EXECUTE BLOCK (";
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            // With three columns, row 2 and column 1 become V7. The sum row + column is 0 for the
            // very first parameter only, which therefore gets no comma.
            text += (row + column > 0 ? ", " : "") + variable(row * width + column) +
                    " TYPE OF COLUMN " + table + "." + columns[column] + " = ?";
        }
    }
    text +=
        ")\nRETURNS (ADDED INTEGER, UPDATED INTEGER, COLLIDED INTEGER)\nAS\n"
        "DECLARE FOUND SMALLINT;\n";
    for (std::size_t column : others) {
        text +=
            "DECLARE " + held(column) + " TYPE OF COLUMN " + table + "." + columns[column] + ";\n";
    }
    for (std::size_t part = 0; part < key.size(); ++part) {
        // K numbers follow the place in the key, while O and V numbers follow the columns: for the
        // key {2, 0} with only column 0 a text, the one length variable is K1.
        if (isText(key[part])) {
            text += "DECLARE " + heldLength(part) + " INTEGER;\n";
        }
    }
    text += "BEGIN\n  ADDED = 0;\n  UPDATED = 0;\n  COLLIDED = 0;\n";
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t first = row * width;
        std::string where;
        // A NULL in a key column equals nothing under "=", so such a row finds no held row and
        // goes to the insert.
        for (std::size_t part = 0; part < key.size(); ++part) {
            where += (part > 0 ? " AND " : "") + columns[key[part]] +
                     " = :" + variable(first + key[part]);
        }
        std::string selected = "1";
        std::string into = ":FOUND";
        std::string differs;
        std::string assignments;
        std::string collides;
        // `selected` and `into` must grow in step, here and in the next loop, because SELECT INTO
        // matches them by position.
        for (std::size_t part = 0; part < key.size(); ++part) {
            if (isText(key[part])) {
                selected += ", OCTET_LENGTH(" + columns[key[part]] + ")";
                into += ", :" + heldLength(part);
                collides += (collides.empty() ? "" : " OR ") + heldLength(part) +
                            " IS DISTINCT FROM OCTET_LENGTH(:" + variable(first + key[part]) + ")";
            }
        }
        for (std::size_t column : others) {
            selected += ", " + columns[column];
            into += ", :" + held(column);
            // IS DISTINCT FROM takes two NULLs as equal and a NULL against a value as a change;
            // "<>" would yield NULL there and the update would be skipped.
            differs += (differs.empty() ? "" : " OR ") + held(column) +
                       " IS DISTINCT FROM :" + variable(first + column);
            if (isText(column)) {
                differs += " OR OCTET_LENGTH(" + held(column) +
                           ") IS DISTINCT FROM OCTET_LENGTH(:" + variable(first + column) + ")";
            }
            assignments += (assignments.empty() ? "" : ", ") + columns[column] +
                           " = :" + variable(first + column);
        }
        std::string values;
        for (std::size_t column = 0; column < width; ++column) {
            values += (column > 0 ? ", :" : ":") + variable(first + column);
        }
        // A SELECT INTO that finds no row leaves its variables as they were. Without the reset, a
        // new row after a held one would still see FOUND = 1 and never be inserted. The O and K
        // variables need no reset, as they are read only once a row was found.
        text += "  FOUND = 0;\n  SELECT " + selected + " FROM " + table + " WHERE " + where +
                " INTO " + into + ";\n";
        text += "  IF (FOUND = 0) THEN BEGIN INSERT INTO " + table + " (" + columnList +
                ") VALUES (" + values + "); ADDED = ADDED + 1; END\n";
        // A held key that is equal only but for trailing blanks is another row's: the first
        // such row is answered, and the row is neither written nor counted.
        if (!collides.empty()) {
            text += "  ELSE IF (" + collides +
                    ") THEN BEGIN IF (COLLIDED = 0) THEN COLLIDED = " + std::to_string(row + 1) +
                    "; END\n";
        }
        // When every column belongs to the key there is nothing to compare or set, and a held row
        // is simply left alone.
        if (!others.empty()) {
            text += "  ELSE IF (" + differs + ") THEN BEGIN UPDATE " + table + " SET " +
                    assignments + " WHERE " + where + "; UPDATED = UPDATED + 1; END\n";
        }
    }
    // SUSPEND hands the counts over as the block's single result row; without it the block would
    // return none.
    return text + "  SUSPEND;\nEND";
}

}  // namespace

// The parameter `bindings` has been moved from by the time the body runs, hence `this->bindings`
// there. The text refers to its own variables as :V0 and the like, so only the question marks may
// be taken as parameters.
UpsertBlock::UpsertBlock(fb::Database& database, fb::Transaction& transaction,
                         const std::string& table, const std::vector<std::string>& columns,
                         const KeyColumns& key, std::vector<Binding> bindings, std::size_t rows)
    : statement(database, transaction), bindings(std::move(bindings)), rowCount(rows) {
    statement.prepare(blockText(table, columns, key, this->bindings, rows),
                      fb::ParameterMarks::MARKERS_ONLY);
}

UpsertBlock::Written UpsertBlock::write(const RowBlock& block, std::size_t first) {
    // The prepared text has a fixed number of rows, so a shorter remainder of a block cannot be
    // sent with it; UpdateBlocks prepares another request for that size.
    if (first + rowCount > block.size()) {
        throw std::logic_error("an upsert block takes exactly its own number of rows");
    }
    const std::size_t width = bindings.size();
    for (std::size_t row = 0; row < rowCount; ++row) {
        // The parameter offset counts from the start of the request, the row from the start of the
        // block. For one row of four columns with `first` 5, block row 5 goes to parameters 0 to
        // 3.
        bindRow(statement, row * width, block, first + row, bindings);
    }
    statement.executeSingleton();
    statement.fetch();
    return {static_cast<std::size_t>(statement.asInteger("ADDED")),
            static_cast<std::size_t>(statement.asInteger("UPDATED")),
            static_cast<std::size_t>(statement.asInteger("COLLIDED"))};
}

}  // namespace corvane::jobs
