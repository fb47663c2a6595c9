/*
 * Reports what the next totals job would take up, by running three queries in one read
 * transaction. The first finds the production row to start from, and its ID is built into the
 * other two, so the order is fixed. One statement serves them all and is closed before it is
 * prepared again. An exception from any of them becomes a FAIL line instead of ending the check.
 */
#include "app/CheckNextTotals.h"

#include <cstdint>
#include <exception>

#include "app/CheckReport.h"
#include "archive/Transactions.h"
#include "jobs/Run.h"
#include "jobs/ZurnoCentriCosto.h"
#include "platform/firebird/Statement.h"

namespace corvane {

void checkNextTotals(jobs::Run& run, const std::vector<std::string>& job, CheckReport& report) {
    // The job must have at least its switch, since front() on an empty list is undefined.
    if (job.front() != "-ZurnoCentriCostoAutoID" || run.archive() == nullptr) {
        return;
    }
    const std::string what = "next -ZurnoCentriCostoAutoID";
    try {
        fb::Transaction transaction = NuovaTransazioneLettura(run.archive());
        fb::Statement query(*run.archive(), transaction);
        query.prepare(jobs::sqlPrimoIdSenzaTotali());
        query.execute();
        query.fetch();
        const std::int32_t primoId = query.asInteger("PRIMOID");
        query.close();
        // Zero stands for no waiting row; the other two queries need a real starting ID.
        if (primoId == 0) {
            report.ok(what, "no production row of a past day is waiting for its totals");
            return;
        }
        query.prepare(jobs::sqlProssimaNotte(primoId));
        query.execute();
        query.fetch();
        const std::string rows = query.asString("RIGHE");
        const std::string groups = query.asString("GRUPPI");
        const std::string today = query.asString("DI_OGGI");
        query.close();
        query.prepare(jobs::sqlRigheTardive(primoId));
        query.execute();
        query.fetch();
        const std::string late = query.asString("TARDIVE");
        report.ok(what, "from production row ID " + std::to_string(primoId) + ": " + rows +
                            " row(s) in " + groups + " total(s) of day, machine and article; " +
                            today + " row(s) of today wait for the next night; " + late +
                            " row(s) left out, their day already totalled");
    } catch (const std::exception& error) {
        report.fail(what, error.what());
    }
}

}  // namespace corvane
