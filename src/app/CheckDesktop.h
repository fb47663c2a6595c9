#pragma once
/// The front end of a check: nothing is shown and nobody is asked. Memo lines and box texts are
/// kept, in order, for the check to give as the reason of what it found; the server dialog
/// counts as cancelled, as a headless run's does.

#include <string>
#include <vector>

#include "platform/ui/Desktop.h"

namespace corvane {

class CheckDesktop : public ui::Desktop {
public:
    void appendMemoLine(const std::string& line) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showApplicationError(const std::string& message) override;
    void showDialog(ui::DialogForm& form) override;

    /// The texts kept since the last call, joined by "; ", and forgotten.
    std::string take();

private:
    void keep(const std::string& text);

    std::vector<std::string> texts;
};

}  // namespace corvane
