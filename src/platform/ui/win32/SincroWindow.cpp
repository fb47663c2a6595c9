/*
 * Makes a top-level window with a read-only edit control inside it and runs the message loop that
 * waits for its end. The constructor registers the class, then makes the window and the memo, and
 * each message reaches handleMessage() through a pointer kept in the window's user data. Closing
 * and endWait() only set flags while a message is dispatched, and waitUntilClosed() tests them
 * before it asks for the next message.
 */
#include "platform/ui/win32/SincroWindow.h"

#include <mutex>
#include <stdexcept>

#include "platform/rtl/Utf16.h"
#include "platform/ui/SincroLayout.h"
#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/SystemErrorText.h"

namespace corvane::ui::win32 {

using namespace sincro;

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"TSincroForm";
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Posted by endWait(): the only way in from another thread.
constexpr UINT END_WAIT = WM_APP + 1;

void registerWindowClass(WNDPROC procedure) {
    static std::once_flag registered;
    // When registration throws, call_once leaves the flag unset, so the next window made tries
    // again.
    std::call_once(registered, [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The system's resource names are numbers, the same for either character set.
        windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = WINDOW_CLASS;
        if (RegisterClassExW(&windowClass) == 0) {
            throw std::runtime_error(systemErrorText("The window class cannot be registered"));
        }
    });
}

}  // namespace

SincroWindow::SincroWindow() : font(makeFont(FONT)) {
    registerWindowClass(&procedure);
    // The rectangle grows outwards from the client area, so left and top can turn negative; with a
    // frame of 8 at each side, 0..851 becomes -8..859. The outer size is therefore the difference,
    // 867, not right alone.
    RECT frame{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    AdjustWindowRectEx(&frame, WINDOW_STYLE, FALSE, 0);
    window.reset(CreateWindowExW(0, WINDOW_CLASS, rtl::toUtf16(CAPTION).c_str(), WINDOW_STYLE, LEFT,
                                 TOP, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), this));
    if (!window) {
        throw std::runtime_error(systemErrorText("The window Sincro cannot be made"));
    }

    // No horizontal bar and no ES_AUTOHSCROLL: a long line wraps at the memo's width.
    memoLog = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                                  ES_READONLY | ES_AUTOVSCROLL | ES_LEFT,
                              MEMO_LEFT, MEMO_TOP, MEMO_WIDTH, MEMO_HEIGHT, handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (memoLog == nullptr) {
        throw std::runtime_error(systemErrorText("The memo of the window Sincro cannot be made"));
    }
    // The control uses the font without owning it. The member font is declared before window and
    // so is destroyed after it.
    SendMessageW(memoLog, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    // The default limit (32 K characters) would silently drop the end of a long run's memo.
    SendMessageW(memoLog, EM_SETLIMITTEXT, 0, 0);
}

void SincroWindow::appendMemoLine(const std::string& line) {
    // The break goes before each line but the first, so "a" and "b" give "a\r\nb" with no blank
    // line at the end. The flag, unlike a look at the memo's length, also counts an empty first
    // line.
    const std::wstring text = (hasLines ? L"\r\n" : L"") + rtl::toUtf16(line);
    hasLines = true;
    const int end = GetWindowTextLengthW(memoLog);
    // An empty selection at the end turns the replacement into an insertion and leaves the caret
    // there, which scrolls the new line into view.
    SendMessageW(memoLog, EM_SETSEL, end, end);
    SendMessageW(memoLog, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void SincroWindow::show() {
    ShowWindow(handle(), SW_SHOWNORMAL);
    UpdateWindow(handle());
    SetForegroundWindow(handle());
}

void SincroWindow::waitUntilClosed() {
    MSG message;
    // Neither flag is ever reset, so a later call returns at once.
    while (!closed && !waitEnded) {
        // The null window takes in messages for the whole thread, the memo's included, as well as
        // WM_QUIT.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to end: leave the request for whoever runs next.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            throw std::runtime_error(systemErrorText("The window's messages cannot be read"));
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // An error must not unwind through the system's dispatch code, so close() keeps it in
        // handlerError and it is thrown here, back in our own frame.
        handlerError.rethrow();
    }
}

void SincroWindow::endWait() noexcept {
    // The post also wakes a GetMessageW that is blocked, which a flag set from another thread
    // would not do. Posted before the wait starts, it stays queued until the loop reads it.
    PostMessageW(handle(), END_WAIT, 0, 0);
}

LRESULT CALLBACK SincroWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE; the user data is still
    // null then and they get the default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<SincroWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(window, message, wParam, lParam);
}

// Takes the window as a parameter because messages already arrive inside CreateWindowExW, when
// handle() is still null.
LRESULT SincroWindow::handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            if (memoLog == nullptr) {
                break;  // the window is still being made
            }
            MoveWindow(memoLog, MEMO_LEFT, MEMO_TOP, memoWidth(LOWORD(lParam)),
                       memoHeight(HIWORD(lParam)), TRUE);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            // A read-only edit would be painted grey; the memo keeps the colours of a text.
            if (reinterpret_cast<HWND>(lParam) == memoLog) {
                auto* context = reinterpret_cast<HDC>(wParam);
                SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
                SetBkColor(context, GetSysColor(COLOR_WINDOW));
                // A system brush belongs to the system and must not be deleted.
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            break;
        case WM_CLOSE:
            // The default handling would destroy the window; it is only hidden, so its handle
            // stays valid after the wait.
            close(hwnd);
            return 0;
        case END_WAIT:
            waitEnded = true;
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void SincroWindow::close(HWND hwnd) {
    if (!closeReported) {
        // Set before the handler runs, so that a second WM_CLOSE, even one dispatched from within
        // onClose, does not call it again.
        closeReported = true;
        if (onClose) {
            handlerError.run(onClose);
        }
    }
    ShowWindow(hwnd, SW_HIDE);
    closed = true;
}

}  // namespace corvane::ui::win32
