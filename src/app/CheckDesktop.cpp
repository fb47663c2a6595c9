#include "app/CheckDesktop.h"

namespace corvane {

void CheckDesktop::keep(const std::string& text) {
    if (!text.empty()) {
        texts.push_back(text);
    }
}

void CheckDesktop::appendMemoLine(const std::string& line) {
    keep(line);
}

void CheckDesktop::showMessage(const std::string& text) {
    keep(text);
}

void CheckDesktop::showError(const std::string& text) {
    keep(text);
}

void CheckDesktop::showApplicationError(const std::string& message) {
    keep(message);
}

void CheckDesktop::showDialog(ui::DialogForm& form) {
    if (form.onCancel) {
        form.onCancel();
    }
}

std::string CheckDesktop::take() {
    std::string joined;
    for (const auto& text : texts) {
        joined += (joined.empty() ? "" : "; ") + text;
    }
    texts.clear();
    return joined;
}

}  // namespace corvane
