#include "platform/ui/win32/Win32Desktop.h"

#include <windows.h>

#include <stdexcept>

#include "platform/rtl/ShownText.h"
#include "platform/rtl/Utf16.h"
#include "platform/ui/SincroLayout.h"
#include "platform/ui/win32/ServerDialog.h"
#include "platform/ui/win32/SincroWindow.h"
#include "platform/ui/win32/SystemErrorText.h"

namespace corvane::ui::win32 {

namespace {

// Owned by no window: the window "Sincro" is not showing while the run asks, and a box owned by
// a hidden window would have no taskbar button to find it by. Task-modal instead: every window
// of the thread waits for the answer.
void showBox(const std::string& text, UINT icon) {
    const std::string shown = rtl::shownLines(text);
    const int answer =
        MessageBoxW(nullptr, rtl::toUtf16(shown).c_str(), rtl::toUtf16(BOX_CAPTION).c_str(),
                    MB_OK | icon | MB_TASKMODAL | MB_SETFOREGROUND);
    if (answer == 0) {
        throw std::runtime_error(systemErrorText("The message box cannot be shown") + ": " + shown);
    }
}

}  // namespace

Win32Desktop::Win32Desktop(SincroWindow& window) : window(window) {}

void Win32Desktop::appendMemoLine(const std::string& line) {
    window.appendMemoLine(rtl::shownLines(line));
}

void Win32Desktop::showMessage(const std::string& text) {
    showBox(text, 0);
}

void Win32Desktop::showError(const std::string& text) {
    showBox(text, MB_ICONERROR);
}

void Win32Desktop::showApplicationError(const std::string& message) {
    showBox(message, MB_ICONERROR);
}

void Win32Desktop::showDialog(DialogForm& form) {
    showServerDialog(form, window.handle());
}

void Win32Desktop::showProgress(const std::string& text) {
    const std::string title = text.empty() ? std::string(sincro::CAPTION)
                                           : sincro::CAPTION + (" - " + rtl::shownValue(text));
    // A title that cannot be set only leaves the old one: the run goes on.
    SetWindowTextW(window.handle(), rtl::toUtf16(title).c_str());
}

}  // namespace corvane::ui::win32
