#include "platform/firebird/Client.h"

#include <ibase.h>

#include <vector>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/OutOfMemory.h"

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

namespace {

// The error items of a status, one kind and its value each; a counted string takes three.
template <typename Visit>
void forEachItem(const intptr_t* errors, Visit&& visit) {
    for (const intptr_t* item = errors; *item != isc_arg_end;) {
        visit(item);
        item += (*item == isc_arg_cstring) ? 3 : 2;
    }
}

std::vector<long> errorCodes(const intptr_t* errors) {
    std::vector<long> codes;
    forEachItem(errors, [&](const intptr_t* item) {
        if (*item == isc_arg_gds) {
            codes.push_back(static_cast<long>(item[1]));
        }
    });
    return codes;
}

// isc_io_error's arguments are the operation and the file; the system's error number follows
// among the secondary codes.
IoFault ioFault(const intptr_t* errors) {
    IoFault fault;
    int stringsAfterIoError = -1;  // counts the arguments of isc_io_error once it is met
    forEachItem(errors, [&](const intptr_t* item) {
        if (*item == isc_arg_gds) {
            stringsAfterIoError = (item[1] == isc_io_error && fault.file.empty()) ? 0 : -1;
        } else if (*item == isc_arg_string && stringsAfterIoError >= 0) {
            if (++stringsAfterIoError == 2) {
                fault.file = reinterpret_cast<const char*>(item[1]);
            }
        } else if (*item == isc_arg_cstring && stringsAfterIoError >= 0) {
            if (++stringsAfterIoError == 2) {
                fault.file.assign(reinterpret_cast<const char*>(item[2]),
                                  static_cast<std::size_t>(item[1]));
            }
        } else if ((*item == isc_arg_unix || *item == isc_arg_win32) && fault.systemError == 0) {
            fault.systemError = static_cast<long>(item[1]);
        }
    });
    return fault;
}

// Without a copy of the status the client cannot format it (it wants one it may change), but the
// status still holds the error code and the texts its message would quote.
std::string messageWithoutCopy(const intptr_t* errors, long code) {
    std::string message = "Firebird error " + std::to_string(code) +
                          " (its whole message could not be built: memory exhausted)";
    forEachItem(errors, [&](const intptr_t* item) {
        if (*item == isc_arg_string || *item == isc_arg_interpreted) {
            message += "\n-";
            message += reinterpret_cast<const char*>(item[1]);
        } else if (*item == isc_arg_cstring) {
            message += "\n-";
            message.append(reinterpret_cast<const char*>(item[2]),
                           static_cast<std::size_t>(item[1]));
        }
    });
    return message;
}

}  // namespace

FirebirdError errorFromStatus(const Firebird::IStatus* status) {
    const intptr_t* errors = status->getErrors();
    const long code = (errors[0] == isc_arg_gds) ? static_cast<long>(errors[1]) : 0;
    char sqlState[FB_SQLSTATE_SIZE] = {};
    clientSqlState(sqlState, errors);

    // formatStatus wants a mutable status; a clone keeps the caller's untouched. The client
    // answers a clone it has no memory for with none.
    FbDisposable<Firebird::IStatus> copy(status->clone());
    if (!copy.isValid()) {
        return FirebirdError(messageWithoutCopy(errors, code), code, sqlState, errorCodes(errors),
                             ioFault(errors));
    }
    char buffer[4096];
    const unsigned length = util()->formatStatus(buffer, sizeof buffer, copy.getHandle());
    std::string message(buffer, std::min<std::size_t>(length, sizeof buffer));
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    if (message.empty()) {
        // Formatting needs memory too.
        message = messageWithoutCopy(errors, code);
    }
    return FirebirdError(message, code, sqlState, errorCodes(errors), ioFault(errors));
}

void noteOutOfMemory(const Firebird::IStatus* status) noexcept {
    forEachItem(status->getErrors(), [](const intptr_t* item) {
        if (item[0] == isc_arg_gds && item[1] == isc_virmemexh) {
            markClientOutOfMemory();
        }
    });
}

Status::Status() : status(master()->getStatus()) {}

}  // namespace corvane::fb
