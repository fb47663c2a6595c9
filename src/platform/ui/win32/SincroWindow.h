#pragma once
/// The main window "Sincro" with the Win32 API: client area 851 x 332, placed at 189, 109, font
/// Tahoma 13 px; the memo (a read-only multi-line EDIT) at 8, 8, 567 x 316, anchored to all four
/// sides, with a vertical scroll bar only (long lines wrap). It is made hidden, so that the run
/// can fill the memo before anything shows. Closing it calls `onClose` once and ends
/// waitUntilClosed(). The window belongs to the thread that made it; only endWait() may be called
/// from another one. Throws std::runtime_error when the desktop refuses the window.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/ui/win32/CarriedError.h"
#include "platform/ui/win32/Handles.h"

namespace corvane::ui::win32 {

class SincroWindow {
public:
    SincroWindow();
    SincroWindow(const SincroWindow&) = delete;
    SincroWindow& operator=(const SincroWindow&) = delete;

    /// One line at the end of the memo, scrolled into view.
    void appendMemoLine(const std::string& line);
    void show();
    /// Runs the thread's messages until the window is closed or endWait() is called. An error
    /// thrown by onClose comes out here.
    void waitUntilClosed();
    /// Ends waitUntilClosed() without closing the window; safe from any thread (it only posts to
    /// the window's queue).
    void endWait() noexcept;

    HWND handle() const noexcept { return window.get(); }
    HWND memo() const noexcept { return memoLog; }

    std::function<void()> onClose;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void close(HWND hwnd);

    FontHandle font;
    WindowHandle window;
    HWND memoLog = nullptr;  // a child: destroyed with the window
    bool hasLines = false;
    bool closeReported = false;
    bool closed = false;
    bool waitEnded = false;
    CarriedError handlerError;
};

}  // namespace corvane::ui::win32
