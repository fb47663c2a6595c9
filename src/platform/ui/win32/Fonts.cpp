#include "platform/ui/win32/Fonts.h"

#include <stdexcept>

#include "platform/rtl/Utf16.h"

namespace corvane::ui::win32 {

namespace {

int pixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

FontHandle makeFont(const DialogFont& font) {
    LOGFONTW description{};
    // A negative height asks for the character height (without the internal leading), which is
    // what a font's pixel or point size means.
    description.lfHeight = font.sizeInPoints ? -MulDiv(font.size, pixelsPerInch(), 72) : -font.size;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring family = rtl::toUtf16(font.family).substr(0, LF_FACESIZE - 1);
    family.copy(description.lfFaceName, family.size());
    FontHandle made(CreateFontIndirectW(&description));
    if (!made) {
        throw std::runtime_error("The font " + font.family + " cannot be made");
    }
    return made;
}

}  // namespace corvane::ui::win32
