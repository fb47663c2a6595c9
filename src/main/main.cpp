// The program entry: one run, shown in the window "Sincro" when there is a display, headless
// otherwise (a scheduler's run must never wait for a person).

#include <QApplication>
#include <chrono>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Check.h"
#include "app/Options.h"
#include "app/TSincroForm.h"
#include "app/Usage.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ProcessStart.h"
#include "platform/rtl/StopRequest.h"
#include "platform/rtl/StopSignals.h"
#include "platform/ui/Display.h"
#include "platform/ui/qt/QtDesktop.h"
#include "platform/ui/qt/QtPlatform.h"
#include "platform/ui/qt/SincroWindow.h"

int main(int argc, char** argv) {
    // Before anything opens a file: a closed standard stream would lend its number to it.
    corvane::rtl::openClosedStandardStreams();
    corvane::rtl::ignoreBrokenPipe();
    // Before any thread starts (the Firebird client's, Qt's): they all inherit the mask.
    corvane::rtl::blockStopSignals();
    corvane::rtl::watchStopSignals();
    std::setlocale(LC_ALL, "");
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string executable = corvane::rtl::executablePath();

    // A command line that is not understood, or asks for the usage, opens nothing and shows no
    // window, display or not.
    const corvane::ParsedOptions parsed = corvane::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "corvane: " << parsed.error << "\n" << corvane::usageHint() << std::flush;
        return corvane::usageErrorStatus;
    }
    const corvane::Options& options = parsed.options;
    if (options.help) {
        std::cout << corvane::usageText() << std::flush;
        return corvane::rtl::exitStatus(true);
    }
    // A check never shows a window: it runs headless whether or not there is a display.
    if (options.check) {
        return corvane::runCheck(options, std::move(executable), std::cout, std::cerr);
    }

    const auto start = std::chrono::system_clock::now();
    const corvane::ui::DisplayServer display = corvane::ui::reachableDisplay();
    if (display == corvane::ui::DisplayServer::NONE) {
        const int status =
            corvane::runHeadless(options, std::move(executable), std::cout, std::cerr);
        if (corvane::rtl::StopRequest::requested()) {
            corvane::rtl::endStoppedProcess(status);
        }
        return status;
    }

    corvane::ui::useDisplayServer(display);
    // Only the program's name: the job's words are not Qt options (no "-platform" from a
    // scheduler's command line can take the window somewhere else).
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    corvane::ui::SincroWindow window;
    corvane::ui::QtDesktop desktop(window);
    corvane::TSincroForm form(desktop, options.job, std::move(executable));
    const bool finished = corvane::runSincro(form);
    // The run's work ends here; the window that may stay open is not part of it.
    const int status = corvane::finishSummaryFile(options, form.summary(), start,
                                                  corvane::rtl::exitStatus(finished), std::cerr);
    if (finished) {
        // The job is done: end without showing anything that would wait.
        return status;
    }
    if (corvane::rtl::StopRequest::requested()) {
        // Told to stop: nobody is to be kept waiting on the window either.
        form.FormClose();
        corvane::rtl::endStoppedProcess(status);
    }
    window.onClose = [&form] { form.FormClose(); };
    // A stop requested while the window waits for a person closes it.
    corvane::rtl::StopRequest::Canceller closeWindow(
        [&application] { QMetaObject::invokeMethod(&application, "quit", Qt::QueuedConnection); });
    window.show();
    application.exec();
    if (corvane::rtl::StopRequest::requested()) {
        form.FormClose();
        corvane::rtl::endStoppedProcess(corvane::rtl::exitStatus(false));
    }
    return corvane::rtl::exitStatus(false);
}
