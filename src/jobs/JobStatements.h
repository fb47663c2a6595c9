#pragma once
/// The statements a job would run, for a check that prepares them and runs none: the queries
/// it reads the source with, the statements it prepares on the archive (with the values of the
/// switch's numbers in them, as the job writes them), and the source queries it copies into an
/// archive table with MigrateTable, and the tables its work transaction reserves (RiservaTabelle).
/// Each job gives them from the very texts and names it uses.

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::jobs {

struct JobStatements {
    struct Copy {
        std::string query;
        std::string table;
    };
    std::vector<std::string> source;
    std::vector<std::string> archive;
    std::vector<Copy> copies;
    std::vector<std::string> reserved;
};

}  // namespace corvane::jobs
