#pragma once
/// A front end that records every call, for tests of whole runs without a screen. The dialog is
/// answered by `dialogAnswer` when set (it may type into the edits and call onOk/onCancel);
/// without it the dialog is closed by its frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Desktop.h"

namespace corvane::test {

class RecordingDesktop : public ui::Desktop {
public:
    enum class Kind { MEMO, MESSAGE, ERROR_BOX, APPLICATION_ERROR, DIALOG };
    struct Call {
        Kind kind;
        std::string text;  // the line, the box text, or the dialog's caption
        bool operator==(const Call&) const = default;
    };

    void appendMemoLine(const std::string& line) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showApplicationError(const std::string& message) override;
    void showDialog(ui::DialogForm& form) override;

    const std::vector<Call>& calls() const { return recorded; }
    std::vector<std::string> memoLines() const;
    /// Texts of the calls of one kind, in order.
    std::vector<std::string> texts(Kind kind) const;

    std::function<void(ui::DialogForm&)> dialogAnswer;

private:
    std::vector<Call> recorded;
};

}  // namespace corvane::test
