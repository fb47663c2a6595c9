#pragma once
/// The front end for runs without a display: memo lines go to `out` as they are added, box texts
/// to `err` (the run goes on as if OK were pressed), an escaped error as "Error: " + message to
/// `err`, and the dialog counts as cancelled. Nothing waits for a person.
/// Progress goes to `err` as the style says: on a terminal, one line rewritten in place (taken
/// away before a memo line and when the work ends); otherwise a plain line at most every 30 s,
/// so that a scheduler's journal shows a long copy alive without filling up.
/// A terminal or a journal must not act on what it is given: every text goes out with its control
/// characters written as escapes (rtl/ShownText.h), line breaks and tabs kept; a progress line,
/// one line by nature, keeps none.

#include <chrono>
#include <ostream>

#include "platform/ui/Desktop.h"

namespace corvane::ui {

enum class ProgressStyle { NONE, TERMINAL, PLAIN };

/// TERMINAL when standard error is a terminal, PLAIN otherwise.
ProgressStyle progressStyleOfStandardError();

class HeadlessDesktop : public Desktop {
public:
    HeadlessDesktop(std::ostream& out, std::ostream& err,
                    ProgressStyle progress = ProgressStyle::NONE);

    void appendMemoLine(const std::string& line) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showApplicationError(const std::string& message) override;
    void showDialog(DialogForm& form) override;
    void showProgress(const std::string& text) override;

    /// The least time between two plain progress lines.
    static constexpr std::chrono::seconds plainInterval{30};

private:
    void takeProgressAway();

    std::ostream& out;
    std::ostream& err;
    ProgressStyle style;
    bool progressShown = false;  // a terminal line is on the screen
    std::chrono::steady_clock::time_point plainSince{};
    bool plainStarted = false;
};

}  // namespace corvane::ui
