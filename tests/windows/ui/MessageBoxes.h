#pragma once
/// What a test sees of a message box: its caption, text, icon and buttons, and where it stands.

#include <windows.h>

#include <string>
#include <vector>

namespace corvane::test {

struct BoxSeen {
    bool found = false;
    std::string caption;
    std::string text;
    bool hasIcon = false;
    std::vector<std::string> buttons;
    int offCentre = 0;
};

/// The message box among a thread's, or a process's, windows once it shows; null when none
/// showed within WINDOW_WAIT.
HWND waitForThreadBox(DWORD thread);
HWND waitForProcessBox(DWORD process);
/// Reads the message box `box`.
BoxSeen readBox(HWND box);
/// Presses the box's OK button, as a click does (the box's WM_COMMAND IDOK).
void pressOk(HWND box);

}  // namespace corvane::test
