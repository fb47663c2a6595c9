/*
 * Forwards each call to the wrapped front end, and marks box texts in the log as "Message: " or
 * "Error: " to tell them from memo lines.
 */
#include "app/LoggedDesktop.h"

namespace corvane {

void LoggedDesktop::appendMemoLine(const std::string& line) {
    shown.appendMemoLine(line);
    log.write(line);
}

void LoggedDesktop::showMessage(const std::string& text) {
    // Written before the box is shown, so the entry does not wait for that call to return.
    log.write("Message: " + text);
    shown.showMessage(text);
}

void LoggedDesktop::showError(const std::string& text) {
    log.write("Error: " + text);
    shown.showError(text);
}

void LoggedDesktop::showApplicationError(const std::string& message) {
    shown.showApplicationError(message);
}

void LoggedDesktop::showDialog(ui::DialogForm& form) {
    shown.showDialog(form);
}

}  // namespace corvane
