/*
 * Holds the jobs as a constant table whose rows pair a switch and its usage texts with two
 * functions, one that runs the job and one that returns its statements. Callers find a row by its
 * switch, check the count of words, then call through the row. Both functions convert the words
 * themselves, so a bad number surfaces only when one of them is called.
 */
#include "app/JobTable.h"

#include "jobs/ImportQuilvan1.h"
#include "jobs/ImportZurno1.h"
#include "jobs/ZurnoCentriCosto.h"
#include "platform/rtl/IntConv.h"

namespace corvane {

namespace {

// The words of each job are converted in the order the job always took them: -ImportZurno1's
// machine first, so that its conversion error is the one reported.
const std::vector<JobRow> rows = {
    {"-ImportZurno1", 2, "<last id> <machine>",
     "the cutting machine's production records after <last id>", "1000 1",
     [](jobs::Run& run, const std::vector<std::string>& job) {
         // The words are indexed with the switch at 0, so a row with two numbers needs at least
         // three words; the caller must check this before calling either function.
         const std::int32_t macchina = rtl::strToInt(job[2]);
         const std::int32_t ultimoId = rtl::strToInt(job[1]);
         return jobs::ImportZurno1(run, ultimoId, macchina);
     },
     [](const std::vector<std::string>& job) {
         return jobs::statementsImportZurno1(rtl::strToInt(job[1]), rtl::strToInt(job[2]));
     }},
    {"-ImportZurno1AutoID", 1, "<machine>",
     "the same, after the machine's last record in the archive", "1",
     [](jobs::Run& run, const std::vector<std::string>& job) {
         return jobs::ImportZurno1AutoID(run, rtl::strToInt(job[1]));
     },
     [](const std::vector<std::string>& job) {
         return jobs::statementsImportZurno1AutoID(rtl::strToInt(job[1]));
     }},
    {"-ZurnoCentriCosto", 1, "<first id>",
     "cost-centre totals of the production rows from <first id>", "1000",
     [](jobs::Run& run, const std::vector<std::string>& job) {
         return jobs::ZurnoCentriCosto(run, rtl::strToInt(job[1]));
     },
     [](const std::vector<std::string>& job) {
         return jobs::statementsZurnoCentriCosto(rtl::strToInt(job[1]));
     }},
    {"-ZurnoCentriCostoAutoID", 0, "",
     "the same for every past day, machine and article without totals (the nights' form)", "",
     [](jobs::Run& run, const std::vector<std::string>&) {
         return jobs::ZurnoCentriCostoAutoID(run);
     },
     [](const std::vector<std::string>&) { return jobs::statementsZurnoCentriCostoAutoID(); }},
    {"-ImportQuilvan1", 0, "", "GTIN barcode texts for the warehouse's cartons", "",
     [](jobs::Run& run, const std::vector<std::string>&) { return jobs::ImportQuilvan1(run); },
     [](const std::vector<std::string>&) { return jobs::statementsImportQuilvan1(); }},
};

}  // namespace

// The table is built during static initialisation, so initialisers in other source files must not
// rely on it.
const std::vector<JobRow>& jobTable() {
    return rows;
}

// The match is exact and case-sensitive. The pointer refers into the constant table, so it stays
// valid while the program runs and must not be deleted.
const JobRow* findJob(std::string_view name) {
    for (const auto& row : rows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// For -ZurnoCentriCosto the text ends in "Corvane.exe -ZurnoCentriCosto 1000". Rows that take no
// numbers have an empty example and can never be short of one.
std::string missingParameterText(const JobRow& row) {
    return "Parametro mancante. Esempio: Corvane.exe " + std::string(row.name) + " " +
           std::string(row.example);
}

}  // namespace corvane
