#pragma once
/// A front end that hands every call on to another one and also writes the run's memo lines and
/// the texts of its message boxes to the run log (`--log`). The application's error report is
/// not written here: the run adds its text to the memo right after it (app/Application.h).

#include <string>

#include "app/RunLogFile.h"
#include "platform/ui/Desktop.h"

namespace corvane {

class LoggedDesktop : public ui::Desktop {
public:
    LoggedDesktop(ui::Desktop& shown, RunLogFile& log) : shown(shown), log(log) {}

    void appendMemoLine(const std::string& line) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showApplicationError(const std::string& message) override;
    void showDialog(ui::DialogForm& form) override;

private:
    ui::Desktop& shown;
    RunLogFile& log;
};

}  // namespace corvane
