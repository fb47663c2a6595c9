#include "platform/firebird/Client.h"

#include <ibase.h>

#include <vector>

#include "platform/firebird/ClientLibrary.h"

namespace corvane::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = clientMaster();
    return instance;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider* provider() {
    // Kept for the life of the process: attachments made through it may outlive any one caller.
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}

FirebirdError errorFromStatus(const Firebird::IStatus* status) {
    // formatStatus wants a mutable status; a clone keeps the caller's untouched.
    FbDisposable<Firebird::IStatus> copy(status->clone());
    std::vector<char> buffer(4096);
    unsigned length = util()->formatStatus(buffer.data(), buffer.size(), copy.getHandle());
    std::string message(buffer.data(), std::min<std::size_t>(length, buffer.size()));
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }

    const intptr_t* errors = copy->getErrors();
    long code = (errors[0] == isc_arg_gds) ? static_cast<long>(errors[1]) : 0;
    char sqlState[FB_SQLSTATE_SIZE] = {};
    clientSqlState(sqlState, errors);
    std::vector<long> codes;
    // Each item is a kind and a value; strings carry their length first.
    for (const intptr_t* item = errors; *item != isc_arg_end;) {
        if (*item == isc_arg_gds) {
            codes.push_back(static_cast<long>(item[1]));
        }
        item += (*item == isc_arg_cstring) ? 3 : 2;
    }
    return FirebirdError(message, code, sqlState, std::move(codes));
}

Status::Status() : status(master()->getStatus()) {}

}  // namespace corvane::fb
