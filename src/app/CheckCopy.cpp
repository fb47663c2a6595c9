// One copy of a source query into an archive table, checked without running it.

#include "app/CheckCopy.h"

#include <algorithm>
#include <exception>

#include "app/CheckReport.h"
#include "app/DestinationTable.h"
#include "archive/Transactions.h"
#include "jobs/Binding.h"
#include "jobs/Run.h"
#include "platform/firebird/SqlIdentifier.h"

namespace corvane {

namespace {

// `what` names a transfer section ("[Clienti]") or a job's copy ("-ImportZurno1 copy into ...").
bool isSection(const std::string& what) {
    // The emptiness test comes first because front() on an empty string is undefined.
    return !what.empty() && what.front() == '[';
}

// Takes the text before the first blank: "-ImportZurno1 copy into X" gives "-ImportZurno1", dash
// included. Without a blank, find returns npos and the whole text comes back.
std::string jobOf(const std::string& what) {
    return what.substr(0, what.find(' '));
}

}  // namespace

// Prepares the query and returns its columns, which checkCopyDestination can then compare with the
// table. A refused column type is reported but the columns are still returned, so the table check
// can go on; nullopt means that no columns are known.
std::optional<std::vector<source::Field>> checkCopyQuery(jobs::Run& run, const std::string& what,
                                                         const std::string& text,
                                                         CheckReport& report) {
    // Nothing is reported here because checkStartUp has already failed the source. It gives the
    // run its connection before opening it, so a non-null connection may still be closed.
    if (run.sourceConnection() == nullptr || !run.sourceConnection()->isConnected()) {
        return std::nullopt;
    }
    std::vector<source::Field> fields;
    try {
        source::Query query(*run.sourceConnection());
        query.prepare(text);
        for (std::size_t i = 0; i < query.fieldCount(); ++i) {
            fields.push_back(query.field(i));
        }
    } catch (const std::exception& error) {
        // Only a section has its Query in the parameter file, so a job's copy gets no advice on
        // correcting it.
        report.fail(what + " Query", "does not prepare on the source: " + std::string(error.what()),
                    isSection(what) ? "correct Query in " + what + " of the parameter file" : "");
        return std::nullopt;
    }
    report.ok(what + " Query",
              "prepares on the source, " + std::to_string(fields.size()) + " column(s)");
    std::string types;
    // The loop goes on after a refused column so that one check names them all; the flag then
    // holds back the ok line with the types.
    bool refused = false;
    for (const auto& field : fields) {
        if (jobs::bindingOf(field.type) == jobs::Binding::REFUSED) {
            report.fail(what + " column " + field.name,
                        std::string(jobs::refusedField(field).what()) +
                            ": the copier takes no value of this type",
                        "select it in the Query converted (CAST) to a type the copier takes");
            refused = true;
        }
        types += (types.empty() ? "" : ", ") + field.name + " " +
                 std::string(source::fieldTypeName(field.type));
    }
    if (!refused) {
        report.ok(what + " column types", types);
    }
    return fields;
}

// Compares the table's catalogue description with the query's columns. With null `fields`, when
// the query gave none, only the table's existence and its unique key are checked. A null archive
// returns silently, since checkStartUp has already reported why it is not open.
void checkCopyDestination(jobs::Run& run, const std::string& what, const std::string& tabella,
                          const std::vector<source::Field>* fields, CheckReport& report) {
    fb::Database* archive = run.archive();
    if (archive == nullptr) {
        return;
    }
    const std::string nome = fb::catalogueName(tabella);
    // Only the catalogue is read; the transaction rolls back when it goes.
    fb::Transaction transaction = NuovaTransazioneLettura(archive);
    const DestinationTable table = describeDestination(*archive, transaction, nome);
    if (!table.exists) {
        // The create-tables command makes the sections' tables when no job is named, so a section
        // passes an empty job and a job's copy passes its switch.
        report.fail(what + " destination table " + nome, "the archive has no such table",
                    report.hints().createTables(isSection(what) ? "" : jobOf(what)));
        return;
    }
    report.ok(what + " destination table " + nome,
              "exists, " + std::to_string(table.columns.size()) + " column(s)");
    const auto hasColumn = [&table](const std::string& name) {
        return std::any_of(table.columns.begin(), table.columns.end(),
                           [&name](const DestinationTable::Column& c) { return c.name == name; });
    };
    if (fields != nullptr) {
        bool allThere = true;
        // Source names are put in catalogue form before the exact comparison; the finding keeps
        // the source's spelling beside it.
        for (const auto& field : *fields) {
            if (!hasColumn(fb::catalogueColumnName(field.name))) {
                report.fail(
                    what + " column " + field.name,
                    "the table " + nome + " has no column " + fb::catalogueColumnName(field.name),
                    CheckHints::addColumn(fb::catalogueColumnName(field.name), nome));
                allThere = false;
            }
        }
        if (allThere) {
            report.ok(what + " columns", "every source column has its column in " + nome);
        }
        for (const auto& field : *fields) {
            const std::string name = fb::catalogueColumnName(field.name);
            for (const auto& column : table.columns) {
                // A column whose length is 0 is left out. With 40 characters in the table, a
                // source column of 60 is warned about with VARCHAR(60) as the cure, while one of
                // 40 passes. It is only a warning because the values themselves may all be short
                // enough.
                if (column.name == name && column.characters > 0 &&
                    jobs::bindingOf(field.type) == jobs::Binding::TEXT &&
                    field.size > column.characters) {
                    report.warn(what + " column " + nome + "." + name,
                                "holds " + std::to_string(column.characters) +
                                    " characters, the source's column up to " +
                                    std::to_string(field.size) +
                                    ": a longer value would fail the night (ALTER TABLE " +
                                    fb::sqlIdentifier(nome) + " ALTER " +
                                    fb::sqlIdentifier(name) + " TYPE VARCHAR(" +
                                    std::to_string(field.size) + ") widens it)");
                }
            }
        }
        // Now the other direction: columns that the table requires and the query does not select.
        for (const auto& column : table.columns) {
            const bool filled =
                std::any_of(fields->begin(), fields->end(), [&column](const source::Field& f) {
                    return fb::catalogueColumnName(f.name) == column.name;
                });
            if (!column.needsValue || filled) {
                continue;
            }
            // The description tells that a trigger exists, not which columns it fills, so this can
            // only be a warning; without a trigger the insert is certain to fail.
            if (table.fillingTrigger) {
                report.warn(what + " column " + nome + "." + column.name,
                            "NOT NULL without a default and left out by the query: a BEFORE "
                            "INSERT trigger must fill it, or every row fails");
            } else {
                report.fail(what + " column " + nome + "." + column.name,
                            "NOT NULL without a default, left out by the query and filled by no "
                            "trigger: every row would fail",
                            "select a value for " + column.name +
                                " in the Query, or give the column a default");
            }
        }
    }
    // Stands outside the block above, so it is checked even when the query's columns are unknown.
    if (!table.uniqueKey) {
        report.warn(what + " destination table " + nome,
                    "no primary key, unique constraint or unique index: every rerun would add "
                    "the same rows again");
    }
}

}  // namespace corvane
