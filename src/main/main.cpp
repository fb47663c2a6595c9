// The program entry: one run, shown in the window "Sincro" when there is a display, headless
// otherwise (a scheduler's run must never wait for a person). The window is Qt's on Linux and
// the system's own on Windows.

#include <chrono>
#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Check.h"
#include "app/LoggedDesktop.h"
#include "app/Options.h"
#include "app/RunLogFile.h"
#include "app/TSincroForm.h"
#include "app/Usage.h"
#include "platform/firebird/OutOfMemory.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/LeadingOptions.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ProcessStart.h"
#include "platform/rtl/StopRequest.h"
#include "platform/rtl/StopSignals.h"
#include "platform/rtl/Version.h"
#include "platform/ui/Display.h"

#ifdef _WIN32
#include <optional>

#include "platform/ui/win32/SincroWindow.h"
#include "platform/ui/win32/Win32Desktop.h"
#else
#include <QApplication>

#include "platform/ui/qt/QtDesktop.h"
#include "platform/ui/qt/QtPlatform.h"
#include "platform/ui/qt/SincroWindow.h"
#endif

namespace {

// The end of a run's process. A run whose Firebird client ran out of memory ends without the
// client's shutdown, which would free what the engine may have left half made.
int ended(int status) {
    if (corvane::fb::clientOutOfMemory()) {
        corvane::rtl::endStoppedProcess(status);
    }
    return status;
}

int runWithoutWindow(const corvane::Options& options, std::string executable) {
    const int status = corvane::runHeadless(options, std::move(executable), std::cout, std::cerr,
                                            corvane::ui::progressStyleOfStandardError());
    if (corvane::rtl::StopRequest::requested()) {
        corvane::rtl::endStoppedProcess(status);
    }
    return ended(status);
}

// A run shown in a window, with either toolkit. The job runs before the window shows; a run
// that finished ends without showing anything that would wait. Otherwise the window stays open
// until a person closes it, which runs FormClose. `wait` shows the window and returns once it
// is closed or once `endWait` (called from the thread that takes a stop request) ends the wait.
template <typename Window, typename Wait, typename EndWait>
int runInWindow(const corvane::Options& options, std::string executable,
                std::chrono::system_clock::time_point start, corvane::ui::Desktop& desktop,
                Window& window, Wait wait, EndWait endWait) {
    corvane::RunLogFile log(options.logFile, options.job, std::cerr);
    corvane::LoggedDesktop logged(desktop, log);
    const std::string program = executable;
    corvane::TSincroForm form(logged, options.job, std::move(executable));
    const bool finished = corvane::runSincro(form);
    // The run's work ends here; the window that may stay open is not part of it.
    const int status = log.finish(
        form.summary(), corvane::finishSummaryFile(options, program, form.summary(), start,
                                                   corvane::rtl::exitStatus(finished), std::cerr));
    if (finished) {
        return ended(status);
    }
    if (corvane::rtl::StopRequest::requested()) {
        // Told to stop: nobody is to be kept waiting on the window either.
        form.FormClose();
        corvane::rtl::endStoppedProcess(status);
    }
    window.onClose = [&form] { form.FormClose(); };
    // A stop requested while the window waits for a person closes it.
    corvane::rtl::StopRequest::Canceller closeWindow(endWait);
    wait();
    if (corvane::rtl::StopRequest::requested()) {
        form.FormClose();
        corvane::rtl::endStoppedProcess(corvane::rtl::exitStatus(false));
    }
    return ended(corvane::rtl::exitStatus(false));
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything opens a file: a closed standard stream would lend its number to it.
    corvane::rtl::openClosedStandardStreams();
    corvane::rtl::ignoreBrokenPipe();
    // Before any thread starts (the Firebird client's, Qt's): they all inherit the mask.
    corvane::rtl::blockStopSignals();
    const std::string unwatched = corvane::rtl::watchStopSignals();
    if (!unwatched.empty()) {
        std::cerr << "corvane: " << unwatched << '\n';
    }
    std::setlocale(LC_ALL, "");
    std::string executable = corvane::rtl::executablePath();
    const corvane::CommandLine line =
        corvane::readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.optionError.empty()) {
        std::cerr << "corvane: " << line.optionError << "\nTry 'corvane --help'.\n";
        return corvane::usageErrorStatus;
    }
    if (line.version) {
        std::cout << "corvane " << corvane::rtl::programVersion() << '\n' << std::flush;
        return corvane::rtl::exitStatus(true);
    }
    // A command line that is not understood, or asks for the usage, opens nothing and shows no
    // window, display or not.
    const corvane::ParsedOptions& parsed = line.parsed;
    // The folder the site's parameter file is looked for in, as given: a summary file says
    // which site refused to run.
    const std::string givenSite =
        line.site ? *line.site : corvane::rtl::extractFilePath(executable);
    if (!parsed.error.empty()) {
        std::cerr << "corvane: " << parsed.error << "\n" << corvane::usageHint() << std::flush;
        return corvane::finishRefusedRun(parsed.options, givenSite, parsed.error,
                                         corvane::usageErrorStatus, std::cerr);
    }
    const corvane::Options& own = parsed.options;
    if (own.help) {
        std::cout << corvane::usageText() << std::flush;
        return corvane::rtl::exitStatus(true);
    }
    if (line.site) {
        // The parameter file is looked for in the folder of the path the run is given: with a
        // site, the program's name in the site folder.
        try {
            executable =
                corvane::rtl::siteFolder(*line.site) + corvane::rtl::extractFileName(executable);
        } catch (const std::exception& error) {
            std::cerr << "corvane: " << error.what() << '\n';
            return corvane::finishRefusedRun(own, givenSite, error.what(),
                                             corvane::rtl::exitStatus(false), std::cerr);
        }
    }

    // A check never shows a window: it runs headless whether or not there is a display.
    if (own.check) {
        return ended(corvane::runCheck(own, std::move(executable), std::cout, std::cerr));
    }

    const auto start = std::chrono::system_clock::now();
    const corvane::ui::DisplayServer display =
        own.headless ? corvane::ui::DisplayServer::NONE : corvane::ui::reachableDisplay();
    if (display == corvane::ui::DisplayServer::NONE) {
        return runWithoutWindow(own, std::move(executable));
    }

#ifdef _WIN32
    std::optional<corvane::ui::win32::SincroWindow> window;
    try {
        window.emplace();
    } catch (const std::exception&) {
        // The desktop refused the window after all: nobody could answer it.
        return runWithoutWindow(own, std::move(executable));
    }
    corvane::ui::win32::Win32Desktop desktop(*window);
    return runInWindow(
        own, std::move(executable), start, desktop, *window,
        [&window] {
            window->show();
            window->waitUntilClosed();
        },
        [&window] { window->endWait(); });
#else
    corvane::ui::qt::useDisplayServer(display);
    // Only the program's name: the job's words are not Qt options (no "-platform" from a
    // scheduler's command line can take the window somewhere else).
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    corvane::ui::qt::SincroWindow window;
    corvane::ui::qt::QtDesktop desktop(window);
    return runInWindow(
        own, std::move(executable), start, desktop, window,
        [&window, &application] {
            window.show();
            application.exec();
        },
        [&application] { QMetaObject::invokeMethod(&application, "quit", Qt::QueuedConnection); });
#endif
}
