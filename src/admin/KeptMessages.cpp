/*
 * Keeps non-empty messages in order until they are taken, and answers a dialog by cancelling it,
 * as nobody is there to fill it in.
 */
#include "admin/KeptMessages.h"

#include <algorithm>

namespace corvane::admin {

void KeptMessages::showDialog(ui::DialogForm& form) {
    if (form.onCancel) {
        form.onCancel();
    }
}

void KeptMessages::keep(const std::string& text) {
    if (!text.empty()) {
        texts.push_back(text);
    }
}

// Compares whole texts: a longer message containing this one does not match.
bool KeptMessages::said(const std::string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string KeptMessages::take() {
    std::string joined;
    for (const auto& text : texts) {
        joined += (joined.empty() ? "" : "; ") + text;
    }
    texts.clear();
    return joined;
}

}  // namespace corvane::admin
