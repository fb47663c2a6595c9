/*
 * Runs SQL on test databases and turns the rows into text that a test can compare. Every statement
 * goes through executeCommitted or forEachRow, which each open a transaction of their own;
 * rowsAsText builds on forEachRow. ArchiveFile wraps these in a local connection, so each of its
 * calls attaches anew.
 */
#include "support/ArchiveSql.h"

#include "platform/firebird/Transaction.h"

namespace corvane::test {

fb::AttachmentOptions sysdbaOptions() {
    fb::AttachmentOptions options;
    options.user = "SYSDBA";
    options.password = "masterkey";
    return options;
}

void executeCommitted(fb::Database& database, const std::string& sql) {
    fb::Transaction transaction(database);
    // Declared after the transaction, so it is destroyed first. When prepare or execute throws,
    // the commit is skipped and the transaction rolls back.
    fb::Statement statement(database, transaction);
    statement.prepare(sql);
    statement.execute();
    transaction.commit();
}

void forEachRow(fb::Database& database, const std::string& sql,
                const std::function<void(fb::Statement&)>& row) {
    // Only reads: the transaction rolls back when it goes.
    fb::Transaction transaction(database);
    fb::Statement statement(database, transaction);
    statement.prepare(sql);
    statement.execute();
    // `row` runs while the cursor is open and gets the same statement each time, so it must copy
    // what it wants to keep.
    while (statement.fetch()) {
        row(statement);
    }
}

std::vector<std::string> rowsAsText(fb::Database& database, const std::string& sql,
                                    const std::string& nullText) {
    std::vector<std::string> rows;
    forEachRow(database, sql, [&rows, &nullText](fb::Statement& statement) {
        std::string line;
        for (std::size_t i = 0; i < statement.fieldCount(); ++i) {
            const std::string& name = statement.fieldName(i);
            // Fields 7, NULL and A give "7|-|A" with `nullText` "-". With the default text they
            // give "7||A", which an empty string in the middle would give too.
            line +=
                (i > 0 ? "|" : "") + (statement.isNull(name) ? nullText : statement.asString(name));
        }
        rows.push_back(line);
    });
    return rows;
}

void ArchiveFile::create(const std::vector<std::string>& statements) const {
    fb::Database database;
    database.create(file, sysdbaOptions());
    // One commit per statement lets an INSERT use a table created just before it. When a statement
    // throws, the earlier ones stay committed.
    for (const auto& sql : statements) {
        executeCommitted(database, sql);
    }
}

void ArchiveFile::run(const std::vector<std::string>& statements) const {
    fb::Database database;
    database.connect(file, sysdbaOptions());
    for (const auto& sql : statements) {
        executeCommitted(database, sql);
    }
}

std::vector<std::string> ArchiveFile::rows(const std::string& sql,
                                           const std::string& nullText) const {
    fb::Database database;
    database.connect(file, sysdbaOptions());
    return rowsAsText(database, sql, nullText);
}

std::string joinLines(const std::vector<std::string>& lines, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Lines a, b, c with `first` 1 give "b\nc"; a `first` past the end gives an empty text.
        text += (i > first ? "\n" : "") + lines[i];
    }
    return text;
}

}  // namespace corvane::test
