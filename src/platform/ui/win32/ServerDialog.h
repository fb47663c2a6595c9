#pragma once
/// The Win32 dialog for a DialogForm (see DialogForm.h for the contract): a modal system dialog
/// whose controls are placed in pixels from the form, centred on the screen's work area, with a
/// fixed frame. Its controls are found with GetDlgItem and the identifiers below (OK and Cancel
/// are IDOK and IDCANCEL), in tab order Edit2, OK, Cancel, Edit1. Enter presses the default
/// button (OK, or the focused button), Esc presses Cancel; closing by the frame calls no handler.

#include <windows.h>

#include "platform/ui/DialogForm.h"

namespace corvane::ui::win32 {

enum DialogControl : int { EDIT1 = 101, EDIT2 = 102, LABEL1 = 103, BEVEL1 = 104 };

/// Shows `form` modally and returns when it is closed; `owner` (may be null) is disabled
/// meanwhile. An error thrown by a handler closes the dialog and comes out here; one that keeps
/// the system from showing the dialog is a std::runtime_error.
void showServerDialog(DialogForm& form, HWND owner);

}  // namespace corvane::ui::win32
