#pragma once
/// A real X server for a test: Xvfb on a free display number, local connections only, stopped
/// when the guard goes away. isRunning() is false when Xvfb is not installed or did not start.

#include <sys/types.h>
#include <string>

namespace corvane::test {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !display.empty(); }
    /// The value for DISPLAY (":N").
    const std::string& displayName() const { return display; }

private:
    pid_t server = -1;
    std::string display;
};

}  // namespace corvane::test
