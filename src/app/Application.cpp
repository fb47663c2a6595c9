#include "app/Application.h"

#include <exception>
#include <utility>

#include "app/TSincroForm.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/StopRequest.h"
#include "platform/ui/HeadlessDesktop.h"

namespace corvane {

bool runSincro(TSincroForm& form) {
    try {
        form.FormCreate();
    } catch (const std::exception& error) {
        form.summary().setError(error.what());
        form.desktop().showApplicationError(error.what());
    }
    if (rtl::StopRequest::requested()) {
        // Whatever the job made of it, a stopped run is not a finished one.
        form.appendMemoLine(rtl::stopMessage());
        form.summary().setError(rtl::stopMessage());
        return false;
    }
    return form.terminateRequested();
}

int runHeadless(std::vector<std::string> arguments, std::string executablePath, std::ostream& out,
                std::ostream& err) {
    ui::HeadlessDesktop desktop(out, err);
    TSincroForm form(desktop, std::move(arguments), std::move(executablePath));
    const bool finished = runSincro(form);
    if (!finished) {
        form.FormClose();
    }
    if (rtl::StopRequest::requested()) {
        err << rtl::stopMessage() << '\n';
    }
    // The scheduler's log gets an account of the run, after the memo lines it already holds.
    err << form.summary().text() << std::flush;
    return rtl::exitStatus(finished);
}

}  // namespace corvane
