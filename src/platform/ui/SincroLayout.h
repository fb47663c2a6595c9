#pragma once
/// The design of the main window "Sincro", the same for every front end that draws it: the
/// caption, the client area and where the window is placed, the font, and the memo, whose
/// margins to the right and the bottom stay as designed whatever the window's size (it is
/// anchored to all four sides).

#include <algorithm>

#include "platform/ui/DialogForm.h"

namespace corvane::ui::sincro {

inline constexpr const char* CAPTION = "Sincro";
inline constexpr int LEFT = 189;
inline constexpr int TOP = 109;
inline constexpr int CLIENT_WIDTH = 851;
inline constexpr int CLIENT_HEIGHT = 332;
inline const DialogFont FONT{"Tahoma", 13, false};

inline constexpr int MEMO_LEFT = 8;
inline constexpr int MEMO_TOP = 8;
inline constexpr int MEMO_WIDTH = 567;
inline constexpr int MEMO_HEIGHT = 316;
inline constexpr int MEMO_RIGHT_MARGIN = CLIENT_WIDTH - MEMO_LEFT - MEMO_WIDTH;
inline constexpr int MEMO_BOTTOM_MARGIN = CLIENT_HEIGHT - MEMO_TOP - MEMO_HEIGHT;

/// The memo's size in a client area of this size (nothing, when the area is smaller than the
/// margins).
inline constexpr int memoWidth(int clientWidth) {
    return std::max(0, clientWidth - MEMO_LEFT - MEMO_RIGHT_MARGIN);
}
inline constexpr int memoHeight(int clientHeight) {
    return std::max(0, clientHeight - MEMO_TOP - MEMO_BOTTOM_MARGIN);
}

}  // namespace corvane::ui::sincro
