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
///   when it failed, `failure` holds the error's message, `read` how far it came, and nothing is
///   added, since a failed copy leaves nothing in the archive; a configured transfer that a
///   failure before it kept from running is added with `notRun`, so that every configured table
///   is accounted for;
/// - any other quantity is a labelled count: `addCount("documents read", n)`. A label added again
///   adds to the first count of that label, so a job may count as it goes; labels keep the order
///   in which they first came. Labels in use: "records copied", "documents read", "records
///   passed over", "production rows written", "cost-centre rows written", "cartons read",
///   "cartons added", "cartons filled", "cartons failed";
/// - `addNote` says why a run did nothing ("no transfer sections ...");
/// - a job that fails records why with `setError`, in the words its memo line used (without
///   the memo's label); the first reason recorded is the run's;
/// - the controller sets the job and its result; a job does not.
/// A message of several lines (a server's) is kept as one, its lines joined by blanks: the
/// memo has it whole. Nothing here throws but std::bad_alloc.

#include <string>
#include <string_view>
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
        bool notRun = false;       // an earlier failure ended the run before this transfer
        /// An updating transfer (Aggiorna=1) counts the rows whose key the archive held as
        /// updated or unchanged rather than skipped.
        bool updating = false;
        long long updated = 0, unchanged = 0;
    };

    enum class Result { NOT_RUN, SUCCEEDED, FAILED, STOPPED };

    /// What ran, as the summary names it ("configured transfers", "-ImportZurno1 1000 3").
    void setJob(std::string name) { job = std::move(name); }
    void addTransfer(Transfer transfer);
    void addCount(std::string label, long long value);
    void addNote(std::string text);
    /// The job's own Boolean result (a stop or an error already recorded stays).
    void setResult(bool succeeded);
    /// Why the run failed: an error that left the job or the start-up, or what a job reported
    /// in its memo. The first one recorded stays.
    void setError(const std::string& message);
    /// The run was stopped by a signal; `message` says which.
    void setStopped(const std::string& message);
    /// The error was already shown where the summary goes (a headless "Error: " line): the
    /// summary's result then does not say it again.
    void setErrorShown() { errorShown = true; }

    const std::string& jobName() const { return job; }
    const std::vector<Transfer>& transfers() const { return transferList; }
    const std::vector<std::pair<std::string, long long>>& counts() const { return countList; }
    const std::vector<std::string>& notes() const { return noteList; }
    Result jobResult() const { return result; }
    /// The error the run failed with; empty when none left the job or the start-up.
    const std::string& errorMessage() const { return error; }

    /// The summary's lines, each ending with a line feed.
    std::string text() const;

    /// `text` with its lines joined by blanks.
    static std::string oneLine(std::string_view text);

private:
    std::string job;
    std::vector<Transfer> transferList;
    std::vector<std::pair<std::string, long long>> countList;
    std::vector<std::string> noteList;
    Result result = Result::NOT_RUN;
    std::string error;
    bool errorShown = false;
};

}  // namespace corvane
