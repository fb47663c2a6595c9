#include "support/RecordingDesktop.h"

namespace corvane::test {

void RecordingDesktop::appendMemoLine(const std::string& line) {
    recorded.push_back({Kind::MEMO, line});
}

void RecordingDesktop::showMessage(const std::string& text) {
    recorded.push_back({Kind::MESSAGE, text});
}

void RecordingDesktop::showError(const std::string& text) {
    recorded.push_back({Kind::ERROR_BOX, text});
}

void RecordingDesktop::showApplicationError(const std::string& message) {
    recorded.push_back({Kind::APPLICATION_ERROR, message});
}

void RecordingDesktop::showDialog(ui::DialogForm& form) {
    recorded.push_back({Kind::DIALOG, form.caption});
    // A real dialog is activated before anybody can answer it.
    if (form.onActivate) {
        form.onActivate();
    }
    // Without an answer the dialog is closed by its frame, which calls neither button's handler.
    if (dialogAnswer) {
        dialogAnswer(form);
    }
}

std::vector<std::string> RecordingDesktop::memoLines() const {
    return texts(Kind::MEMO);
}

std::vector<std::string> RecordingDesktop::texts(Kind kind) const {
    std::vector<std::string> found;
    for (const Call& call : recorded) {
        if (call.kind == kind) {
            found.push_back(call.text);
        }
    }
    return found;
}

}  // namespace corvane::test
