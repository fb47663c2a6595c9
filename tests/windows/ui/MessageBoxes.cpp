#include "MessageBoxes.h"

#include "WindowProbe.h"

namespace corvane::test {

BoxSeen readBox(HWND box) {
    BoxSeen seen;
    seen.found = true;
    seen.caption = textOf(box);
    for (HWND label : children(box, "Static", true)) {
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
