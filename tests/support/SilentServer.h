#pragma once
/// A port on loopback that takes connections (the kernel completes them) and never says a word:
/// a server that a client waits for without end, unless it gives up by itself.

namespace corvane::test {

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    /// True once a client has connected, within `timeoutSeconds`; the connection is kept open.
    bool waitForClient(int timeoutSeconds);

    int port = 0;

private:
    int listener = -1;
    int peer = -1;
};

}  // namespace corvane::test
