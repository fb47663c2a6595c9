#pragma once
/// The account of one run that a headless run prints on standard error when it ends: which job
/// ran, what each transfer moved, the other jobs' own counts, anything that explains a run that
/// did nothing, and the job's result. The window and the memo never show it; they keep their own
/// lines.
///
/// How a job records its counts, through `jobs::Run::summary()`:
/// - a copy of a source query into an archive table adds one `Transfer` when it ends, failed or
///   not: the section that configured it (empty when no section did), the destination table, the
///   rows read from the source, the rows added and the rows skipped as already present, and the
///   seconds it took (an updating transfer counts the rows added, updated and left unchanged);
///   when it failed, `failure` holds the error's message and the counts are not shown, since a
///   failed copy leaves nothing in the archive;
/// - any other quantity is a labelled count: `addCount("documents read", n)`. A label added again
///   adds to the first count of that label, so a job may count as it goes; labels keep the order
///   in which they first came. Labels in use: "records copied", "documents read", "records
///   passed over", "production rows written", "cost-centre rows written", "cartons read",
///   "cartons added", "cartons filled", "cartons failed";
/// - `addNote` says why a run did nothing ("no transfer sections ...");
/// - the controller sets the job and its result; a job does not.
/// Nothing here throws but std::bad_alloc.

#include <string>
#include <utility>
#include <vector>

namespace corvane {

class RunSummary {
public:
    struct Transfer {
        std::string section, table;
        long long read = 0, added = 0, skipped = 0;
        double seconds = 0;
        std::string failure = {};  // the error's message; empty when the copy was committed
        /// An updating transfer (Aggiorna=1) counts the rows whose key the archive held as
        /// updated or unchanged rather than skipped.
        bool updating = false;
        long long updated = 0, unchanged = 0;
    };

    enum class Result { NOT_RUN, SUCCEEDED, FAILED };

    /// What ran, as the summary names it ("configured transfers", "-ImportZurno1 1000 3").
    void setJob(std::string name) { job = std::move(name); }
    void addTransfer(Transfer transfer);
    void addCount(std::string label, long long value);
    void addNote(std::string text);
    /// The job's own Boolean result.
    void setResult(bool succeeded) { result = succeeded ? Result::SUCCEEDED : Result::FAILED; }
    /// An error that left the job or the start-up: the run failed with it.
    void setError(std::string message);

    const std::string& jobName() const { return job; }
    const std::vector<Transfer>& transfers() const { return transferList; }
    const std::vector<std::pair<std::string, long long>>& counts() const { return countList; }
    const std::vector<std::string>& notes() const { return noteList; }
    Result jobResult() const { return result; }
    /// The error the run failed with; empty when none left the job or the start-up.
    const std::string& errorMessage() const { return error; }

    /// The summary's lines, each ending with a line feed.
    std::string text() const;

private:
    std::string job;
    std::vector<Transfer> transferList;
    std::vector<std::pair<std::string, long long>> countList;
    std::vector<std::string> noteList;
    Result result = Result::NOT_RUN;
    std::string error;
};

}  // namespace corvane
