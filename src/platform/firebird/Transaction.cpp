#include "platform/firebird/Transaction.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/firebird/Client.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/OperationCancel.h"
#include "platform/firebird/ParameterBlock.h"
#include "platform/firebird/TransactionState.h"

namespace corvane::fb {

TransactionState::TransactionState(Database& owner, TransactionOptions transactionOptions)
    : database(&owner), options(std::move(transactionOptions)) {
    database->transactions.push_back(this);
}

TransactionState::~TransactionState() {
    abandon();
    if (database) {
        std::erase(database->transactions, this);
    }
}

void TransactionState::start() {
    if (handle.isValid()) {
        throw FirebirdError("Transaction is already active");
    }
    if (!database || !database->isConnected()) {
        throw FirebirdError("Database not connected");
    }
    ParameterBlock block = transactionBlock(options);
    // A start that reserves tables may wait for another attachment's transaction: a stop cancels
    // the wait.
    std::optional<OperationCancel> cancelOnStop;
    if (options.reservesTables()) {
        cancelOnStop.emplace(database->getHandle());
    }
    Status status;
    handle.reset(status.run([&](auto* s) {
        return database->getHandle()->startTransaction(s, static_cast<unsigned>(block.size()),
                                                       block.empty() ? nullptr : block.data());
    }));
}

Firebird::ITransaction* TransactionState::active() const {
    if (!handle.isValid()) {
        throw FirebirdError("Transaction is not active");
    }
    return handle.getHandle();
}

namespace {

// A rollback that a stop finds running through a server is not waited for to the end.
RollbackAfterStop boundByStop(const Database* database) {
    const bool connected = database && database->isConnected();
    return RollbackAfterStop(connected ? database->getHandle() : nullptr,
                             connected && !Database::serverOf(database->name()).empty());
}

}  // namespace

void TransactionState::abandon() noexcept {
    if (!handle.isValid()) {
        return;
    }
    FbRef<Firebird::ITransaction> leaving = std::move(handle);
    try {
        const RollbackAfterStop bounded = boundByStop(database);
        Status status;
        // When the rollback fails the connection may be gone already; the server discards the
        // work with it, and the holder lets the interface go.
        if (status.tryRun([&](auto* s) { leaving->rollback(s); })) {
            leaving.forget();
        }
    } catch (...) {
        // Only the status allocation can throw here; the holder lets the interface go.
    }
}

namespace {

TransactionState& require(const std::shared_ptr<TransactionState>& state) {
    if (!state) {
        throw FirebirdError("Transaction is not active");
    }
    return *state;
}

}  // namespace

Transaction::Transaction(Database& database, const TransactionOptions& options)
    : state(std::make_shared<TransactionState>(database, options)) {
    state->start();
}

Transaction::~Transaction() {
    if (state) {
        state->abandon();
    }
}

Transaction::Transaction(Transaction&& other) noexcept = default;

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        if (state) {
            state->abandon();
        }
        state = std::move(other.state);
    }
    return *this;
}

void Transaction::start() {
    require(state).start();
}

void Transaction::commit() {
    TransactionState& current = require(state);
    Status status;
    // On success the client releases the interface; on failure the transaction stays active.
    status.run([&](auto* s) { current.active()->commit(s); });
    current.handle.forget();
}

void Transaction::commitRetaining() {
    Status status;
    status.run([&](auto* s) { require(state).active()->commitRetaining(s); });
}

void Transaction::rollback() {
    TransactionState& current = require(state);
    const RollbackAfterStop bounded = boundByStop(current.database);
    Status status;
    status.run([&](auto* s) { current.active()->rollback(s); });
    current.handle.forget();
}

void Transaction::rollbackRetaining() {
    Status status;
    status.run([&](auto* s) { require(state).active()->rollbackRetaining(s); });
}

bool Transaction::isActive() const {
    return state && state->handle.isValid();
}

Firebird::ITransaction* Transaction::getHandle() const {
    return state ? state->handle.getHandle() : nullptr;
}

}  // namespace corvane::fb
