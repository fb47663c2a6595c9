#pragma once
/// The Qt Widgets front end: memo lines go into the window's memo; boxes are modal QMessageBoxes
/// centred on the screen; the dialog is a modal QDialog built from its DialogForm.
/// A QApplication must exist; the window must outlive this object.
/// Texts are shown with their control characters written as escapes (rtl/ShownText.h), line
/// breaks and tabs kept, as the other front ends show them.

#include "platform/ui/Desktop.h"

namespace corvane::ui::qt {

class SincroWindow;

class QtDesktop : public Desktop {
public:
    explicit QtDesktop(SincroWindow& window);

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

}  // namespace corvane::ui::qt
