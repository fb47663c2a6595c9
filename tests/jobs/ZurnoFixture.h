#pragma once
/// The jobs fixture with what the cutting-machine jobs expect: the archive's OEE tables and
/// generators, QueryAux1 wired to the archive, a ProductionData table in the SQLite source, and
/// the temporary folder as the working directory (where the run log goes).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "jobs/JobsFixture.h"
#include "support/SqlText.h"

namespace corvane::test {

class ZurnoFixture : public JobsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts QueryAux1's transaction again, as a new run of the program would: it sees what was
    /// committed since.
    void newRun();
    /// Adds (Id, DataXML) rows to the source's ProductionData.
    void addRecords(const std::vector<std::pair<int, std::string>>& records) const;
    /// The run log's text; empty when no line was written.
    std::string runLog() const;
    /// The production rows, each "IDOEE|LAY_ID|ARTICOLO|TAGLIE|PAIA|PEZZI|TEMPO|INIZIO|FINE"
    /// for machine `machine`, in ID order.
    std::vector<std::string> productionRows(int machine);
    /// The size rows, each "LAY_ID|ARTICOLO|TAGLIA|PAIA|PEZZI", for machine `machine`, ordered by
    /// lay and size.
    std::vector<std::string> sizeRows(int machine);
    /// The copied records' ids for machine `machine`, in order.
    std::vector<std::string> copiedIds(int machine);

private:
    std::filesystem::path previousDirectory;
};

}  // namespace corvane::test
