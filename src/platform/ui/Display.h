#pragma once
/// Whether a display is there to show windows on, and which kind. On Windows, when the process's
/// window station is a visible one (a service or a task run without its user logged on has
/// none) and its desktop takes a top-level window (Wine without a display reports a visible
/// station but refuses every window). Elsewhere a display counts only when its server accepts a
/// connection: the Wayland compositor at WAYLAND_DISPLAY, or the X server at DISPLAY (the
/// connection set-up answered, authorisation included). A stale variable, one whose server never
/// answers, or a Qt platform variable such as QT_QPA_PLATFORM=offscreen never counts, so an
/// unattended run cannot end up waiting on a window that nobody sees. The check is bounded in
/// time. Nothing here throws.

#include <chrono>

namespace corvane::ui {

enum class DisplayServer { NONE, WINDOWS, X11, WAYLAND, WAYLAND_AND_X11 };

/// How long one display server may take to accept before it counts as absent.
inline constexpr std::chrono::milliseconds DISPLAY_ANSWER_LIMIT{3000};

DisplayServer reachableDisplay();

inline bool displayAvailable() {
    return reachableDisplay() != DisplayServer::NONE;
}

}  // namespace corvane::ui
