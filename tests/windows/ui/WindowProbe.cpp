/*
 * Looks at windows from outside, through system calls and messages, so that one thread can watch
 * and work the windows of another. Searches list the visible windows of a thread or process and
 * pick one by caption and class; the waits repeat such a search until it succeeds or a time limit
 * passes. Texts come back as UTF-8. Reading a text gives up on a window that does not answer, and
 * keys and close requests are posted, so neither can block the caller for good.
 */
#include "WindowProbe.h"

#include <cstdlib>
#include <thread>

#include "platform/rtl/Utf16.h"

namespace corvane::test {

namespace {

constexpr std::chrono::milliseconds POLL_EVERY{20};
constexpr UINT ANSWER_LIMIT_MS = 5000;

// Carries the filter into the enumeration callback and the windows found out of it, through its
// single LPARAM.
struct Collected {
    std::vector<HWND> windows;
    DWORD processId = 0;  // 0: every window handed in
};

BOOL CALLBACK collectVisible(HWND window, LPARAM list) {
    auto& collected = *reinterpret_cast<Collected*>(list);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) && (collected.processId == 0 || owner == collected.processId)) {
        collected.windows.push_back(window);
    }
    // FALSE would end the enumeration at this window.
    return TRUE;
}

}  // namespace

HWND waitForWindow(const std::function<HWND()>& find, std::chrono::milliseconds limit) {
    HWND found = nullptr;
    // Keeps the result of the last search, so that the window returned is the very one that ended
    // the wait; after a timeout that result is null.
    waitUntil([&] { return (found = find()) != nullptr; }, limit);
    return found;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so it runs at least once even with a limit of
    // zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(POLL_EVERY);
    }
    return true;
}

std::vector<HWND> threadWindows(DWORD threadId) {
    Collected collected;
    // The system call already restricts the windows to the thread, so processId stays 0 and the
    // callback filters by visibility alone.
    EnumThreadWindows(threadId, collectVisible, reinterpret_cast<LPARAM>(&collected));
    return collected.windows;
}

std::vector<HWND> processWindows(DWORD processId) {
    Collected collected;
    collected.processId = processId;
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&collected));
    return collected.windows;
}

// The first match wins. A null `windowClass` accepts every class; otherwise the class has to match
// in case too, unlike in children().
HWND withCaption(const std::vector<HWND>& windows, const std::string& caption,
                 const char* windowClass) {
    for (HWND window : windows) {
        if (textOf(window) == caption &&
            (windowClass == nullptr || className(window) == windowClass)) {
            return window;
        }
    }
    return nullptr;
}

std::vector<HWND> children(HWND parent, const char* windowClass, bool visibleOnly) {
    std::vector<HWND> found;
    // Walks the direct children only, in their z-order; controls nested deeper are not reached.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (_stricmp(className(child).c_str(), windowClass) == 0 &&
            (!visibleOnly || IsWindowVisible(child))) {
            found.push_back(child);
        }
    }
    return found;
}

std::string className(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return rtl::fromUtf16(std::wstring_view(name, static_cast<std::size_t>(length)));
}

// Asks by message because GetWindowText does not fetch the text of a control in another process. A
// window that is hung or too slow yields "<no answer>", which shows up in a failed comparison
// instead of stopping the test.
std::string textOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, ANSWER_LIMIT_MS,
                             &length)) {
        return "<no answer>";
    }
    // WM_GETTEXT counts the closing NUL in the size it is given but not in the length it returns.
    // For "OK" the buffer holds 3 characters, 2 are copied, and the resize below drops the NUL.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, ANSWER_LIMIT_MS, &copied)) {
        return "<no answer>";
    }
    text.resize(copied);
    return rtl::fromUtf16(text);
}

std::vector<std::string> linesOf(HWND memo) {
    const std::string text = textOf(memo);
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        // On the last line `end` is npos; the count is then larger than what is left, and substr
        // stops at the end of the text. "a\r\n\r\nb" gives "a", "" and "b".
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 2;
    }
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT clientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

RECT rectInParent(HWND child) {
    RECT rect = windowRect(child);
    // Converts the rectangle's two corners, as two points, from the screen to the parent's client
    // area.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT workArea(HWND window) {
    MONITORINFO monitor{};
    // The system call fails unless the structure states its size first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

int offCentre(HWND window) {
    const RECT frame = windowRect(window);
    const RECT work = workArea(window);
    // Left plus right is twice the centre, so the halving comes after the subtraction. A frame
    // from 800 to 1124 in a work area from 0 to 1920 gives (1924 - 1920) / 2 = 2.
    return std::abs((frame.left + frame.right) - (work.left + work.right)) / 2 +
           std::abs((frame.top + frame.bottom) - (work.top + work.bottom)) / 2;
}

LOGFONTW fontOf(HWND window) {
    LOGFONTW description{};
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // A window that was given no font answers null; the description then stays all zero, with an
    // empty face name.
    if (font != nullptr) {
        GetObjectW(font, sizeof description, &description);
    }
    return description;
}

std::string faceName(const LOGFONTW& font) {
    return rtl::fromUtf16(font.lfFaceName);
}

HWND focusOf(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus would see only the calling thread's focus; this call can ask about another thread.
    // Null stands both for no focus and for a failed call.
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

// Posted, so that the keys pass through the message loop of the window's thread, where a dialog
// turns Tab, Enter and Esc into its own actions. In lParam the low word is the repeat count, 1,
// and the scan code starts at bit 16; on release, bits 30 and 31 say that the key was down and is
// going up.
void pressKey(HWND window, WPARAM key) {
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16);
    PostMessageW(window, WM_KEYDOWN, key, down);
    PostMessageW(window, WM_KEYUP, key, down | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// Only asks the windows to close and does not wait until they have; hidden windows are not in the
// list and are left alone.
void closeThreadWindows(DWORD threadId) {
    for (HWND window : threadWindows(threadId)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

}  // namespace corvane::test
