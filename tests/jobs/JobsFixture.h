#pragma once
/// A run for the jobs on the shared archive and source fixture: a recording desktop, the run's
/// own connections to the test's embedded archive and to the source, and the settings of the
/// temporary folder (it holds the parameter file).

#include <memory>
#include <string>

#include "jobs/Run.h"
#include "jobs/SourceFixture.h"
#include "support/RecordingDesktop.h"

namespace corvane::test {

class JobsFixture : public SourceFixture {
protected:
    void SetUp() override;

    /// A new run in place of the last, as a new run of the program has: the settings of the
    /// folder and connections of its own to the archive and the source.
    void makeRun();
    /// Opens `sql` on the source and copies it into `table` with MigrateTable on the run.
    void copy(const std::string& sql, const std::string& table);
    /// Writes the parameter file beside the "executable".
    void writeParameters(const std::string& text) const;
    /// The memo's lines from line `first` on, joined by '\n'.
    std::string memoText(std::size_t first = 0) const;

    RecordingDesktop desktop;
    std::unique_ptr<jobs::Run> run;
};

}  // namespace corvane::test
