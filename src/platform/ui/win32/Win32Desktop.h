#pragma once
/// The Win32 front end: memo lines go into the window "Sincro"; boxes are the system's modal
/// message boxes (the plain one with no icon, the error one with the error icon, one OK button
/// each, centred on the screen); the dialog is a modal ServerDialog. Everything runs on the
/// thread that made the window, which must outlive this object.
/// Texts are shown with their control characters written as escapes (rtl/ShownText.h), line
/// breaks and tabs kept: the system's controls take a text up to its first NUL.

#include "platform/ui/Desktop.h"

namespace corvane::ui::win32 {

class SincroWindow;

/// The caption of every message box.
inline constexpr const char* BOX_CAPTION = "Corvane";

class Win32Desktop : public Desktop {
public:
    explicit Win32Desktop(SincroWindow& window);

    void appendMemoLine(const std::string& line) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void showApplicationError(const std::string& message) override;
    void showDialog(DialogForm& form) override;
    /// In the window's title, after its caption.
    void showProgress(const std::string& text) override;

private:
    SincroWindow& window;
};

}  // namespace corvane::ui::win32
