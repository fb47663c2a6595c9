#pragma once
/// Owners of the Win32 objects the front end makes: a window is destroyed and a font deleted
/// when its owner goes. Move-only; an empty owner holds nothing.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace corvane::ui::win32 {

struct WindowDestroyer {
    void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct FontDeleter {
    void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

}  // namespace corvane::ui::win32
