#pragma once
/// The archive objects each job writes or reads, as the program defines them: the tables with the
/// columns the jobs bind, the generators named after their tables, and the indexes the jobs' own
/// statements find their rows by (the cutting-time update by machine and lay, the cost-centre
/// guard by machine, article and start day, the carton lookups by carton and article). An
/// administrator creates the missing ones with `corvane-settings create-tables JOB`
/// (CreaOggetti.h); the demonstration site uses the same definitions.
///
/// An index is there when one of that name exists, or, for an index on columns, when any index of
/// the table begins with those columns in that order (the primary key of a table made here, or an
/// index the site made under another name).

#include <span>
#include <string_view>

namespace corvane::jobs {

struct ArchiveObject {
    enum class Kind { TABLE, GENERATOR, INDEX };
    Kind kind;
    std::string_view name;
    /// The statement that creates it.
    std::string_view ddl;
    /// For an index: its table, and its columns separated by ", " (empty for an index on an
    /// expression, which only its name identifies).
    std::string_view table = {};
    std::string_view columns = {};
};

struct JobTables {
    /// The job's name as create-tables takes it: ImportZurno1, ZurnoCentriCosto, ImportQuilvan1,
    /// TABX (the settings service's table of named values).
    std::string_view job;
    /// In creation order: each table before its indexes.
    std::span<const ArchiveObject> objects;
};

std::span<const JobTables> jobTables();

/// The job named `name` (its switch with or without the leading '-', an AutoID form such as
/// -ZurnoCentriCostoAutoID for its job, letters compared without regard to case); null for any
/// other name.
const JobTables* findJobTables(std::string_view name);

}  // namespace corvane::jobs
