#pragma once
/// The lines of a check: one a finding, "ok", "warn" or "FAIL", then what was checked and why,
/// written as it is found; the verdict line ends them. A warning names something a run would
/// do badly without failing (a rerun adding the same rows again); a failure, something a run
/// would fail at.

#include <ostream>
#include <string>
#include <utility>

#include "app/CheckHints.h"

namespace corvane {

class RunLogFile;

class CheckReport {
public:
    enum class Status { OK, WARN, FAIL };

    explicit CheckReport(std::ostream& out, std::string siteFolder = ".")
        : out(out), fixes(std::move(siteFolder)) {}
    /// Every line also goes to `log` (`--log`).
    void logTo(RunLogFile& runLog) { log = &runLog; }

    void add(Status status, const std::string& what, const std::string& why);
    void ok(const std::string& what, const std::string& why) { add(Status::OK, what, why); }
    void warn(const std::string& what, const std::string& why) { add(Status::WARN, what, why); }
    void fail(const std::string& what, const std::string& why) { add(Status::FAIL, what, why); }
    /// A failure whose line ends with what mends it (see CheckHints.h); `fix` may be empty.
    void fail(const std::string& what, const std::string& why, const std::string& fix) {
        add(Status::FAIL, what, withFix(why, fix));
    }
    /// The commands and edits that mend this site's failures.
    const CheckHints& hints() const { return fixes; }

    int count(Status status) const { return counts[static_cast<int>(status)]; }
    bool failed() const { return count(Status::FAIL) > 0; }
    /// "Check passed: 9 ok, 1 warn, 0 FAIL" or "Check failed: ...".
    std::string verdict() const;

private:
    std::ostream& out;
    CheckHints fixes;
    RunLogFile* log = nullptr;
    int counts[3] = {0, 0, 0};
};

}  // namespace corvane
