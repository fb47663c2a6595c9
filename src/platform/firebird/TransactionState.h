#pragma once
/// What a Transaction value and the statements prepared on it share: the database it belongs to
/// (null once that database object is gone), its options and its interface while active. The
/// database lists it from construction to destruction, so that disconnecting can roll it back.

#include <firebird/Interface.h>

#include "platform/firebird/FbRef.h"
#include "platform/firebird/TransactionOptions.h"

namespace corvane::fb {

class Database;

struct TransactionState {
    TransactionState(Database& owner, TransactionOptions options);
    ~TransactionState();
    TransactionState(const TransactionState&) = delete;
    TransactionState& operator=(const TransactionState&) = delete;

    void start();
    /// Throws FirebirdError "Transaction is not active" unless it is.
    Firebird::ITransaction* active() const;
    /// Rolls back without throwing; used when the connection or the owner goes away.
    void abandon() noexcept;

    Database* database;
    TransactionOptions options;
    FbRef<Firebird::ITransaction> handle;
};

}  // namespace corvane::fb
