// The program entry: one run, shown in the window "Sincro" when there is a display, headless
// otherwise (a scheduler's run must never wait for a person). The Windows build has no window
// of its own yet: there every run is headless.

#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/HeadlessSwitch.h"
#include "app/TSincroForm.h"
#include "app/Usage.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/LeadingOptions.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/ProcessStart.h"
#include "platform/rtl/StopRequest.h"
#include "platform/rtl/StopSignals.h"
#include "platform/rtl/Version.h"
#include "platform/ui/Display.h"

#ifndef _WIN32
#include <QApplication>

#include "platform/ui/qt/QtDesktop.h"
#include "platform/ui/qt/QtPlatform.h"
#include "platform/ui/qt/SincroWindow.h"
#endif

namespace {

int runWithoutWindow(std::vector<std::string> arguments, std::string executable) {
    const int status =
        corvane::runHeadless(std::move(arguments), std::move(executable), std::cout, std::cerr);
    if (corvane::rtl::StopRequest::requested()) {
        corvane::rtl::endStoppedProcess(status);
    }
    return status;
}

}  // namespace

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
    const bool headless = corvane::takeHeadlessSwitch(arguments);

    corvane::rtl::LeadingOptions options;
    try {
        options = corvane::rtl::takeLeadingOptions(arguments);
    } catch (const corvane::rtl::OptionError& error) {
        std::cerr << "corvane: " << error.what() << "\nTry 'corvane --help'.\n";
        return corvane::rtl::exitStatus(false);
    }
    if (options.version) {
        std::cout << "corvane " << corvane::rtl::programVersion() << '\n' << std::flush;
        return corvane::rtl::exitStatus(true);
    }
    // Asking for the usage opens nothing and shows no window, display or not.
    if (corvane::asksForHelp(arguments)) {
        std::cout << corvane::usageText() << std::flush;
        return corvane::rtl::exitStatus(true);
    }
    if (options.site) {
        // The parameter file is looked for in the folder of the path the run is given: with a
        // site, the program's name in the site folder.
        try {
            executable =
                corvane::rtl::siteFolder(*options.site) + corvane::rtl::extractFileName(executable);
        } catch (const std::exception& error) {
            std::cerr << "corvane: " << error.what() << '\n';
            return corvane::rtl::exitStatus(false);
        }
    }

#ifdef _WIN32
    (void)headless;
    return runWithoutWindow(std::move(arguments), std::move(executable));
#else
    const corvane::ui::DisplayServer display =
        headless ? corvane::ui::DisplayServer::NONE : corvane::ui::reachableDisplay();
    if (display == corvane::ui::DisplayServer::NONE) {
        return runWithoutWindow(std::move(arguments), std::move(executable));
    }

    corvane::ui::useDisplayServer(display);
    // Only the program's name: the job's words are not Qt options (no "-platform" from a
    // scheduler's command line can take the window somewhere else).
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    corvane::ui::SincroWindow window;
    corvane::ui::QtDesktop desktop(window);
    corvane::TSincroForm form(desktop, std::move(arguments), std::move(executable));
    if (corvane::runSincro(form)) {
        // The job is done: end without showing anything that would wait.
        return corvane::rtl::exitStatus(true);
    }
    if (corvane::rtl::StopRequest::requested()) {
        // Told to stop: nobody is to be kept waiting on the window either.
        form.FormClose();
        corvane::rtl::endStoppedProcess(corvane::rtl::exitStatus(false));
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
#endif
}
