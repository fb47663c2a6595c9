#include "support/Script.h"

#include <cstdio>
#include <stdexcept>

namespace corvane::test {

void runScript(const std::string& command, const std::string& script) {
    FILE* pipe = popen(command.c_str(), "w");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::fwrite(script.data(), 1, script.size(), pipe);
    if (pclose(pipe) != 0) {
        throw std::runtime_error(command + " failed on:\n" + script);
    }
}

void runSqlite(const std::string& file, const std::string& script) {
    runScript("sqlite3 -bail '" + file + "'", script);
}

void runPsql(const std::string& port, const std::string& script) {
    runScript(
        "PGOPTIONS=--client-min-messages=warning psql -q -X -v ON_ERROR_STOP=1 -h 127.0.0.1 -p " +
            port + " -U postgres -d corvane_test >/dev/null",
        script);
}

}  // namespace corvane::test
