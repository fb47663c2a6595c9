#pragma once
// Where a benchmark's archives go: the embedded engine, or a Firebird server (its name, the
// SYSDBA password, and its process when it runs on this machine, whose processor time is then
// measured beside the benchmark's own).

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/firebird/Database.h"

namespace corvane::bench {

// Where the archives go: the embedded engine, or a server (name and password, and its process
// when it runs on this machine).
struct ArchiveKind {
    std::string server;
    std::string password = "masterkey";
    pid_t serverProcess = 0;

    bool embedded() const { return server.empty(); }
    // The database name of `file`, a path of this machine.
    std::string name(const std::string& file) const {
        return embedded() ? file : server + ":" + file;
    }
    fb::AttachmentOptions options() const {
        fb::AttachmentOptions options;
        options.user = "SYSDBA";
        options.password = password;
        return options;
    }
};

inline std::string serverPassword() {
    if (const char* given = std::getenv("CORVANE_FB_SERVER_PASSWORD")) {
        return given;
    }
    std::ifstream file("/etc/firebird/3.0/SYSDBA.password");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("ISC_PASSWORD=", 0) == 0) {
            std::string value = line.substr(13);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    throw std::runtime_error("no server password: set CORVANE_FB_SERVER_PASSWORD");
}

}  // namespace corvane::bench
