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

/// -ImportZurno1 <IdOEEImport> <NrMacchina>, the interpretation included.
JobStatements statementsImportZurno1(std::int32_t IdOEEImport, std::int32_t NrMacchina);
/// -ImportZurno1AutoID <NrMacchina>: the machine's last record, then -ImportZurno1 from it.
JobStatements statementsImportZurno1AutoID(std::int32_t NrMacchina);
/// -ZurnoCentriCosto <Id>.
JobStatements statementsZurnoCentriCosto(std::int32_t Id);
/// -ImportQuilvan1, the article lookup included.
JobStatements statementsImportQuilvan1();

/// The archive statements of InterpretaProduzione (see InterpretaProduzione.h).
std::vector<std::string> statementsInterpretaProduzione(std::int32_t IdOEEImport,
                                                        std::int32_t NrMacchina);
/// The query that finds the machine's last record copied (its column ULTIMOID).
std::string sqlUltimoIdMacchina(std::int32_t NrMacchina);
/// The article lookup of the carton import (GetSQLSelectSCDCodiceArt).
std::string sqlRicercaArticolo();

}  // namespace corvane::jobs
