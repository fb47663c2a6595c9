// The entry of corvane-settings, the administrator's command for the settings service. It
// works on "ParametriCorvane.ini" beside the executable, or in the folder of --site, as corvane
// does, and never waits for a person except for a password typed at its prompt.

#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "admin/ReadPassword.h"
#include "admin/SettingsTool.h"
#include "platform/rtl/LeadingOptions.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Version.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> arguments(argv + 1, argv + argc);
    corvane::rtl::LeadingOptions options;
    try {
        options = corvane::rtl::takeLeadingOptions(arguments);
    } catch (const corvane::rtl::OptionError& error) {
        std::cerr << "corvane-settings: " << error.what() << "\nTry 'corvane-settings --help'.\n";
        return corvane::admin::exitUsage;
    }
    if (options.version) {
        std::cout << "corvane-settings " << corvane::rtl::programVersion() << '\n';
        return corvane::admin::exitDone;
    }
    std::string folder = corvane::rtl::executableDir();
    if (options.site) {
        try {
            folder = corvane::rtl::siteFolder(*options.site);
        } catch (const std::exception& error) {
            std::cerr << "corvane-settings: " << error.what() << '\n';
            return corvane::admin::exitFailed;
        }
    }
    return corvane::admin::runSettingsTool(arguments, folder, std::cout, std::cerr, [] {
        return corvane::admin::readPasswordFromStandardInput(std::cerr);
    });
}
