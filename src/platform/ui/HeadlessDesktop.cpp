#include "platform/ui/HeadlessDesktop.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/rtl/ShownText.h"

namespace corvane::ui {

ProgressStyle progressStyleOfStandardError() {
#ifdef _WIN32
    return _isatty(2) ? ProgressStyle::TERMINAL : ProgressStyle::PLAIN;
#else
    return isatty(2) ? ProgressStyle::TERMINAL : ProgressStyle::PLAIN;
#endif
}

HeadlessDesktop::HeadlessDesktop(std::ostream& out, std::ostream& err, ProgressStyle progress)
    : out(out), err(err), style(progress) {}

void HeadlessDesktop::appendMemoLine(const std::string& line) {
    takeProgressAway();
    // A scheduler's log must show progress while the run goes on, not when it ends.
    out << rtl::shownLines(line) << '\n' << std::flush;
}

void HeadlessDesktop::showMessage(const std::string& text) {
    takeProgressAway();
    err << rtl::shownLines(text) << '\n' << std::flush;
}

void HeadlessDesktop::showError(const std::string& text) {
    takeProgressAway();
    err << rtl::shownLines(text) << '\n' << std::flush;
}

void HeadlessDesktop::showApplicationError(const std::string& message) {
    takeProgressAway();
    err << "Error: " << rtl::shownLines(message) << '\n' << std::flush;
}

void HeadlessDesktop::showDialog(DialogForm& form) {
    // Nobody can answer: the dialog counts as cancelled, the edits keep their texts.
    if (form.onCancel) {
        form.onCancel();
    }
}

void HeadlessDesktop::showProgress(const std::string& text) {
    switch (style) {
        case ProgressStyle::NONE:
            return;
        case ProgressStyle::TERMINAL:
            if (text.empty()) {
                takeProgressAway();
                return;
            }
            // Back to the start of the line, the text, and the rest of the old one erased.
            err << '\r' << rtl::shownValue(text) << "\x1b[K" << std::flush;
            progressShown = true;
            return;
        case ProgressStyle::PLAIN: {
            const auto now = std::chrono::steady_clock::now();
            if (text.empty()) {
                plainStarted = false;
                return;
            }
            // The first line after a whole interval of work, then one an interval at most.
            if (!plainStarted) {
                plainStarted = true;
                plainSince = now;
                return;
            }
            if (now - plainSince >= plainInterval) {
                plainSince = now;
                err << rtl::shownValue(text) << '\n' << std::flush;
            }
            return;
        }
    }
}

void HeadlessDesktop::takeProgressAway() {
    if (progressShown) {
        err << "\r\x1b[K" << std::flush;
        progressShown = false;
    }
}

}  // namespace corvane::ui
