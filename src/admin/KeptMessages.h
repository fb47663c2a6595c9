#pragma once
/// The front end of a command that reports each step in its own words: the connector's messages
/// are kept, not printed, so that the command can tell from them what happened (a database it
/// created) or give them as the reason of a failure; the server dialog counts as cancelled.

#include <string>
#include <vector>

#include "platform/ui/Desktop.h"

namespace corvane::admin {

class KeptMessages : public ui::Desktop {
public:
    void appendMemoLine(const std::string& line) override { keep(line); }
    void showMessage(const std::string& text) override { keep(text); }
    void showError(const std::string& text) override { keep(text); }
    void showApplicationError(const std::string& message) override { keep(message); }
    void showDialog(ui::DialogForm& form) override;

    /// Whether `text` was said since the last take().
    bool said(const std::string& text) const;
    /// The texts kept since the last call, joined by "; ", and forgotten.
    std::string take();

private:
    void keep(const std::string& text);

    std::vector<std::string> texts;
};

/// What the connector says when it has made a database.
inline constexpr const char* creationNotice = "Effettuata creazione data base";

}  // namespace corvane::admin
