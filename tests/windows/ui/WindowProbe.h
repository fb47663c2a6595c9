#pragma once
/// What the tests read back from windows, their own or another process's, through the calls any
/// program may make on any window: captions and texts, rectangles, styles, fonts, the focus.
/// Every wait is bounded.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {

/// How long a window may take to appear (a whole run starts Wine's program first).
inline constexpr std::chrono::milliseconds WINDOW_WAIT{30000};

/// Calls `find` every 20 ms until it gives a window or `limit` has passed; null then.
HWND waitForWindow(const std::function<HWND()>& find,
                   std::chrono::milliseconds limit = WINDOW_WAIT);
/// The same for a condition; false when `limit` passed first.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = WINDOW_WAIT);

/// The visible top-level windows of a thread, or of a process.
std::vector<HWND> threadWindows(DWORD threadId);
std::vector<HWND> processWindows(DWORD processId);
/// The first of `windows` with this caption (and this class, when given); null when none.
HWND withCaption(const std::vector<HWND>& windows, const std::string& caption,
                 const char* windowClass = nullptr);

/// The children of `parent` of a class ("Button", "Static", "Edit"), in tab (z) order; visible
/// ones only when asked.
std::vector<HWND> children(HWND parent, const char* windowClass, bool visibleOnly = false);

std::string className(HWND window);
/// The text of a window of any process (WM_GETTEXT, answered within a limit).
std::string textOf(HWND window);
/// A memo's text split at its line breaks; no lines for an empty memo.
std::vector<std::string> linesOf(HWND memo);

RECT windowRect(HWND window);
/// The size of the client area, as a rectangle at 0, 0.
RECT clientRect(HWND window);
/// The rectangle of a child in its parent's client area.
RECT rectInParent(HWND child);
/// The work area of the monitor a window is on.
RECT workArea(HWND window);
/// The distance, in pixels, from a window's centre to its monitor's work area's centre (sum of
/// both axes).
int offCentre(HWND window);

/// The font a window draws with (WM_GETFONT), described.
LOGFONTW fontOf(HWND window);
std::string faceName(const LOGFONTW& font);

/// The window that has the keyboard focus in a thread's input.
HWND focusOf(DWORD threadId);

/// Posts a key press (down and up) to `window`, as the keyboard would reach it.
void pressKey(HWND window, WPARAM key);
/// Closes every visible top-level window of a thread, so that a modal call waiting there
/// returns: a test that did not find what it expected must not hang.
void closeThreadWindows(DWORD threadId);

}  // namespace corvane::test
