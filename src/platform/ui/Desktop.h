#pragma once
/// What a run needs of the person in front of the screen: the memo that lists the run's
/// messages, plain and error message boxes, the application's standard error box for an error
/// that escapes, and the two-field server dialog. Boxes and the dialog are modal: they return
/// when answered. Front ends: the Qt window, the headless one (standard output and error, never
/// waiting) and a recording one for tests.

#include <string>

#include "platform/ui/DialogForm.h"

namespace corvane::ui {

class Desktop {
public:
    virtual ~Desktop() = default;

    /// One memo line (the caller has already split texts at line breaks).
    virtual void appendMemoLine(const std::string& line) = 0;
    /// Plain box: the text, no icon, one OK button, centred on the screen.
    virtual void showMessage(const std::string& text) = 0;
    /// Error box: the text with the error icon and one OK button.
    virtual void showError(const std::string& text) = 0;
    /// The application's standard report of an error that escaped an event handler.
    virtual void showApplicationError(const std::string& message) = 0;
    /// Shows the dialog modally and returns when it is closed.
    virtual void showDialog(DialogForm& form) = 0;
    /// Where long work stands ("CLIENTI: 120000 read, ..."), shown apart from the memo and
    /// replaced by the next; an empty text takes it away. A front end may show it or not.
    virtual void showProgress(const std::string& text) { static_cast<void>(text); }
};

}  // namespace corvane::ui
