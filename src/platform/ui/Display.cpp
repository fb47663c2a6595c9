#include "platform/ui/Display.h"

#ifdef _WIN32

#include <windows.h>

namespace corvane::ui {

namespace {

// A scheduled task run whether or not its user is logged on, or a service, runs in a window
// station of its own that nobody sees: a window there would wait for ever.
bool visibleWindowStation() {
    HWINSTA station = GetProcessWindowStation();
    USEROBJECTFLAGS flags{};
    return station != nullptr &&
           GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
           (flags.dwFlags & WSF_VISIBLE) != 0;
}

// A visible station is not enough: Wine without a display (no X server) reports one, with a
// made-up monitor of 1024 x 768, yet refuses every top-level window. So a window is asked for,
// never shown, and given back.
bool desktopTakesWindows() {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr) {
        return false;
    }
    DestroyWindow(probe);
    return true;
}

}  // namespace

DisplayServer reachableDisplay() {
    return visibleWindowStation() && desktopTakesWindows() ? DisplayServer::WINDOWS
                                                           : DisplayServer::NONE;
}

}  // namespace corvane::ui

#else

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace corvane::ui {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The compositor's socket: an absolute WAYLAND_DISPLAY, or that name in XDG_RUNTIME_DIR.
std::string waylandSocketPath() {
    const std::string name = variable("WAYLAND_DISPLAY");
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        return name;
    }
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

// A Wayland compositor asks nothing at connection time: an accepted connection is the answer.
bool waylandAccepts() {
    const std::string path = waylandSocketPath();
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        return false;
    }
    const bool accepted =
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(descriptor);
    return accepted;
}

// The X server must answer the connection set-up with the same authorisation the window's
// toolkit will send; libxcb does exactly that. A remote DISPLAY whose host never answers would
// hold xcb_connect for minutes, so the attempt runs on a thread of its own and is given up after
// the limit (the thread then ends by itself whenever the attempt does).
bool x11Accepts() {
    if (variable("DISPLAY").empty()) {
        return false;
    }
    struct Attempt {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        bool accepted = false;
    };
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool accepted = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        std::lock_guard<std::mutex> guard(attempt->lock);
        attempt->accepted = accepted;
        attempt->finished = true;
        attempt->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(attempt->lock);
    attempt->done.wait_for(guard, DISPLAY_ANSWER_LIMIT, [&] { return attempt->finished; });
    return attempt->finished && attempt->accepted;
}

}  // namespace

DisplayServer reachableDisplay() {
    const bool wayland = waylandAccepts();
    const bool x11 = x11Accepts();
    if (wayland && x11) {
        return DisplayServer::WAYLAND_AND_X11;
    }
    if (wayland) {
        return DisplayServer::WAYLAND;
    }
    return x11 ? DisplayServer::X11 : DisplayServer::NONE;
}

}  // namespace corvane::ui

#endif
