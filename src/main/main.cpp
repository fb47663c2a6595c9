// The program entry: one run, shown in the window "Sincro" when there is a display, headless
// otherwise (a scheduler's run must never wait for a person).

#include <QApplication>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/TSincroForm.h"
#include "app/Usage.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/Display.h"
#include "platform/ui/qt/QtDesktop.h"
#include "platform/ui/qt/SincroWindow.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string executable = corvane::rtl::executablePath();

    // Asking for the usage opens nothing and shows no window, display or not.
    if (corvane::asksForHelp(arguments)) {
        std::cout << corvane::usageText() << std::flush;
        return corvane::rtl::exitStatus(true);
    }

    if (!corvane::ui::displayAvailable()) {
        return corvane::runHeadless(std::move(arguments), std::move(executable), std::cout,
                                    std::cerr);
    }

    QApplication application(argc, argv);
    corvane::ui::SincroWindow window;
    corvane::ui::QtDesktop desktop(window);
    corvane::TSincroForm form(desktop, std::move(arguments), std::move(executable));
    if (corvane::avviaSincro(form)) {
        // The job is done: end without showing anything that would wait.
        return corvane::rtl::exitStatus(true);
    }
    window.onClose = [&form] { form.FormClose(); };
    window.show();
    application.exec();
    return corvane::rtl::exitStatus(false);
}
