#include "platform/firebird/Database.h"

#include <filesystem>
#include <system_error>

#include "platform/firebird/Client.h"
#include "platform/firebird/ParameterBlock.h"
#include "platform/firebird/TransactionState.h"
#include "platform/rtl/Paths.h"

namespace corvane::fb {

namespace {
// A Windows network name (\\server\share\...) reaches nothing here: the engine would take it
// for a local file name made of backslashes and create that file in the working folder.
void refuseUnreachableName(const std::string& name) {
#ifndef _WIN32
    if (name.rfind("\\\\", 0) == 0) {
        throw FirebirdError("Network path names are not supported on this system: " + name);
    }
#else
    (void)name;
#endif
}

// The client library crashes on a local name whose symbolic links go round in a loop, and a name
// the system cannot resolve would only fail later with a less telling message.
void refuseUnresolvableLocalName(const std::string& name) {
    if (!Database::serverOf(name).empty()) {
        return;  // "host:path": the server resolves it
    }
    std::error_code failure;
    const auto examined = std::filesystem::status(rtl::fsPath(name), failure);
    (void)examined;  // only whether it could be examined matters here
    if (failure && failure != std::errc::no_such_file_or_directory) {
        throw FirebirdError("Cannot open " + name + ": " + failure.message());
    }
}
}  // namespace

Database::Database() = default;

Database::~Database() {
    try {
        disconnect();
    } catch (const std::exception&) {
        // The handle is dropped by disconnect() even when detaching fails; nothing else to undo.
    }
    for (TransactionState* transaction : transactions) {
        transaction->database = nullptr;
    }
}

void Database::beginAttempt(const std::string& name) {
    if (isConnected()) {
        throw FirebirdError("Database " + databaseName + " is already connected");
    }
    // The name stays known after a failed attempt: callers report what was tried.
    databaseName = name;
    refuseUnreachableName(name);
    refuseUnresolvableLocalName(name);
}

void Database::attach(Firebird::IAttachment* attached) {
    attachment.reset(attached);
    ++serial;
}

void Database::connect(const std::string& name, const AttachmentOptions& options) {
    beginAttempt(name);
    ParameterBlock block = attachBlock(options);
    Status status;
    attach(status.run([&](auto* s) {
        return provider()->attachDatabase(s, name.c_str(), static_cast<unsigned>(block.size()),
                                          block.data());
    }));
}

void Database::create(const std::string& name, const AttachmentOptions& options) {
    beginAttempt(name);
    ParameterBlock block = createBlock(options);
    Status status;
    attach(status.run([&](auto* s) {
        return provider()->createDatabase(s, name.c_str(), static_cast<unsigned>(block.size()),
                                          block.data());
    }));
}

void Database::disconnect() {
    if (!attachment.isValid()) {
        return;
    }
    for (TransactionState* transaction : transactions) {
        transaction->abandon();
    }
    FbRef<Firebird::IAttachment> leaving = std::move(attachment);
    if (clientOutOfMemory()) {
        return;  // given up without a word to the engine (OutOfMemory.h)
    }
    Status status;
    // A failed detach leaves the interface ours (the holder lets it go); the connection is given
    // up all the same.
    status.run([&](auto* s) { leaving->detach(s); });
    leaving.forget();
}

std::string Database::serverOf(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos || colon < 2) {
        return {};
    }
    return name.substr(0, colon);
}

bool Database::isConnected() const {
    return attachment.isValid();
}

}  // namespace corvane::fb
