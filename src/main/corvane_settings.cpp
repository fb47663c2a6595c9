// The entry of corvane-settings, the administrator's command for the settings service. It
// works on "ParametriCorvane.ini" beside the executable, as corvane does, and never waits for a
// person except for a password typed at its prompt.

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "admin/ReadPassword.h"
#include "admin/SettingsTool.h"
#include "platform/rtl/Paths.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return corvane::admin::runSettingsTool(
        arguments, corvane::rtl::executableDir(), std::cout, std::cerr,
        [] { return corvane::admin::readPasswordFromStandardInput(std::cerr); });
}
