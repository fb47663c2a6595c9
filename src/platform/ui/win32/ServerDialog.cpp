#include "platform/ui/win32/ServerDialog.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Utf16.h"
#include "platform/ui/win32/CarriedError.h"
#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/SystemErrorText.h"

namespace corvane::ui::win32 {

namespace {

struct DialogState {
    DialogForm& form;
    FontHandle font;
    CarriedError handlerError;
    bool activated = false;
};

// The template the system makes the dialog from: no controls, no size; both come in pixels once
// it is made (a template's dialog units would bend every position to the system font).
std::vector<WORD> emptyTemplate() {
    static_assert(sizeof(DLGTEMPLATE) % sizeof(WORD) == 0);
    DLGTEMPLATE header{};
    // A taskbar button of its own: the window it belongs to may not be showing yet.
    header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
    header.dwExtendedStyle = WS_EX_APPWINDOW;
    // Then three empty words: no menu, the system's dialog class, no title.
    std::vector<WORD> layout(sizeof header / sizeof(WORD) + 3, 0);
    std::memcpy(layout.data(), &header, sizeof header);
    return layout;
}

HWND makeControl(HWND dialog, const wchar_t* windowClass, DWORD exStyle, DWORD style,
                 const std::string& text, const DialogRect& rect, int id, HFONT font) {
    // Siblings clip each other, so that the frame drawn around the others never paints over them.
    HWND control = CreateWindowExW(exStyle, windowClass, rtl::toUtf16(text).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, rect.left,
                                   rect.top, rect.width, rect.height, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        throw std::runtime_error(systemErrorText("A control of the dialog cannot be made"));
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// The label sizes itself to its text, every line of it.
void fitToText(HWND label, HFONT font) {
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    HDC context = GetDC(label);
    HGDIOBJ previous = SelectObject(context, font);
    RECT bounds{0, 0, 0, 0};
    DrawTextW(context, text.c_str(), length, &bounds, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
    SelectObject(context, previous);
    ReleaseDC(label, context);
    SetWindowPos(label, nullptr, 0, 0, bounds.right, bounds.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The designed client area, with a fixed frame, in the middle of the screen's work area.
void placeDialog(HWND dialog, const DialogForm& form) {
    RECT frame{0, 0, form.clientWidth, form.clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Made in tab order (the order of the dialog's children): Edit2, OK, Cancel, Edit1; the label
// and the frame, which take no focus, after them.
void buildControls(HWND dialog, const DialogForm& form, HFONT font) {
    SetWindowTextW(dialog, rtl::toUtf16(form.caption).c_str());
    placeDialog(dialog, form);
    constexpr DWORD EDIT_STYLE = WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    makeControl(dialog, L"EDIT", WS_EX_CLIENTEDGE, EDIT_STYLE, form.edit2Text, form.edit2, EDIT2,
                font);
    makeControl(dialog, L"BUTTON", 0, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", form.okButton, IDOK,
                font);
    makeControl(dialog, L"BUTTON", 0, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", form.cancelButton,
                IDCANCEL, font);
    makeControl(dialog, L"EDIT", WS_EX_CLIENTEDGE, EDIT_STYLE, form.edit1Text, form.edit1, EDIT1,
                font);
    HWND label = makeControl(dialog, L"STATIC", 0, SS_LEFT | SS_NOPREFIX, form.label1Caption,
                             form.label1, LABEL1, font);
    fitToText(label, font);
    makeControl(dialog, L"STATIC", 0, SS_ETCHEDFRAME, "", form.bevel1, BEVEL1, font);
}

int controlNamed(const std::string& name) {
    if (name == "Edit1") {
        return EDIT1;
    }
    if (name == "Edit2") {
        return EDIT2;
    }
    if (name == "CancelBtn") {
        return IDCANCEL;
    }
    return IDOK;
}

std::string textOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return rtl::fromUtf16(text);
}

// The edits' texts go back into the form before the handler runs; the dialog closes when the
// handler asks for it (or fails).
void press(HWND dialog, DialogState& state, const std::function<void()>& handler) {
    state.form.edit1Text = textOf(GetDlgItem(dialog, EDIT1));
    state.form.edit2Text = textOf(GetDlgItem(dialog, EDIT2));
    if (handler) {
        state.handlerError.run(handler);
    }
    if (state.form.closeRequested || state.handlerError.caught()) {
        EndDialog(dialog, IDOK);
    }
}

// The first activation runs the form's handler and then gives the focus where the form says;
// later ones are the system's, which puts the focus back where it was.
bool activate(HWND dialog, DialogState& state) {
    if (state.activated) {
        return false;
    }
    state.activated = true;
    if (state.form.onActivate) {
        state.handlerError.run(state.form.onActivate);
    }
    if (state.handlerError.caught()) {
        EndDialog(dialog, IDCANCEL);
        return true;
    }
    // Through the dialog, so that a focused button also becomes the one Enter presses.
    SendMessageW(
        dialog, WM_NEXTDLGCTL,
        reinterpret_cast<WPARAM>(GetDlgItem(dialog, controlNamed(state.form.focusedControl))),
        TRUE);
    return true;
}

INT_PTR blackText(WPARAM context, int background) {
    SetTextColor(reinterpret_cast<HDC>(context), RGB(0, 0, 0));
    SetBkColor(reinterpret_cast<HDC>(context), GetSysColor(background));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(background));
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto& state = *reinterpret_cast<DialogState*>(lParam);
        state.handlerError.run([&] { buildControls(dialog, state.form, state.font.get()); });
        if (state.handlerError.caught()) {
            EndDialog(dialog, IDCANCEL);
        }
        return FALSE;  // the focus is given on activation
    }
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (state == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_ACTIVATE:
            return LOWORD(wParam) != WA_INACTIVE && activate(dialog, *state);
        case WM_COMMAND:
            // Enter and Esc arrive here as the buttons' own clicks.
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
                press(dialog, *state, state->form.onOk);
                return TRUE;
            }
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
                press(dialog, *state, state->form.onCancel);
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            // The frame's close button: neither handler runs.
            EndDialog(dialog, IDCLOSE);
            return TRUE;
        case WM_GETFONT:
            // The dialog's font is the one every control was given.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT,
                              reinterpret_cast<LONG_PTR>(state->font.get()));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            return blackText(wParam, COLOR_BTNFACE);
        case WM_CTLCOLOREDIT:
            return blackText(wParam, COLOR_WINDOW);
        default:
            return FALSE;
    }
}

}  // namespace

void showServerDialog(DialogForm& form, HWND owner) {
    DialogState state{form, makeFont(form.font), {}, false};
    const std::vector<WORD> layout = emptyTemplate();
    const INT_PTR ended = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(layout.data()), owner,
        &dialogProcedure, reinterpret_cast<LPARAM>(&state));
    state.handlerError.rethrow();
    if (ended == -1) {
        throw std::runtime_error(
            systemErrorText("The dialog " + form.caption + " cannot be shown"));
    }
}

}  // namespace corvane::ui::win32
