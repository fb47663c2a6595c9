/*
 * Finds a message box by polling the visible windows of a thread or a process, reads it through
 * its child controls and answers it with a posted command, so that it can be handled while the
 * call that showed it is still blocked.
 */
#include "MessageBoxes.h"

#include "WindowProbe.h"
#include "platform/ui/win32/Win32Desktop.h"

namespace corvane::test {

using ui::win32::BOX_CAPTION;

HWND waitForThreadBox(DWORD thread) {
    return waitForWindow([&] { return withCaption(threadWindows(thread), BOX_CAPTION, "#32770"); });
}

HWND waitForProcessBox(DWORD process) {
    return waitForWindow(
        [&] { return withCaption(processWindows(process), BOX_CAPTION, "#32770"); });
}

BoxSeen readBox(HWND box) {
    BoxSeen seen;
    seen.found = true;
    seen.caption = textOf(box);
    for (HWND label : children(box, "Static", true)) {
        // The icon sits in a static control just as the text does; the type bits of the style tell
        // the two apart.
        if ((GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            seen.hasIcon = seen.hasIcon || SendMessageW(label, STM_GETICON, 0, 0) != 0;
        } else if (!textOf(label).empty()) {
            seen.text = textOf(label);
        }
    }
    for (HWND button : children(box, "Button", true)) {
        seen.buttons.push_back(textOf(button));
    }
    seen.offCentre = offCentre(box);
    return seen;
}

void pressOk(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

}  // namespace corvane::test
