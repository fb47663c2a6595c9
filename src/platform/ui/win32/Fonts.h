#pragma once
/// The fonts of the window and the dialog, made from a DialogFont: its size is the character
/// height in pixels, or in points at the screen's resolution. Throws std::runtime_error when the
/// system makes no font.

#include "platform/ui/DialogForm.h"
#include "platform/ui/win32/Handles.h"

namespace corvane::ui::win32 {

FontHandle makeFont(const DialogFont& font);

}  // namespace corvane::ui::win32
