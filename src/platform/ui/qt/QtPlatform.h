#pragma once
/// Points Qt at the display server that answered (see Display.h), whatever Qt platform the
/// environment names: an inherited QT_QPA_PLATFORM=offscreen would otherwise build a window that
/// nobody sees and wait for it. Call before the QApplication is made.

#include "platform/ui/Display.h"

namespace corvane::ui::qt {

void useDisplayServer(DisplayServer server);

}  // namespace corvane::ui::qt
