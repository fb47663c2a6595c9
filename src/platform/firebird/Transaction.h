#pragma once
/// One transaction on a Database, as a move-only value: its constructor starts it with the given
/// options, its destructor rolls it back unless it was ended (commit or rollback). Retaining
/// commit and rollback keep it active; an ended transaction can be started again with start().
/// The transaction's state lives behind a stable pointer that the statements prepared on it
/// share, so moving a Transaction keeps them working, and a statement that outlives its
/// transaction only finds it inactive. The Database may go first: it rolls back what is active
/// and leaves the transaction detached (inactive, refusing to start).
/// Starting on a database that is not connected, and ending a transaction that is not active,
/// raise FirebirdError; so do the server's refusals.
///
///     fb::Transaction transaction(database, {fb::TransactionItem::READ_COMMITTED});
///     fb::Statement statement(database, transaction);
///     ...
///     transaction.commit();  // without it, leaving the scope rolls back

#include <memory>

#include "platform/firebird/TransactionOptions.h"

namespace Firebird {
class ITransaction;
}

namespace corvane::fb {

class Database;
struct TransactionState;

class Transaction {
public:
    /// Starts a transaction on `database` with `options`.
    explicit Transaction(Database& database, const TransactionOptions& options = {});
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    /// Rolls back the active transaction this one held, then takes over `other`.
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Starts an ended transaction again, with the same options. Throws when it is active.
    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool isActive() const;

    /// The transaction's interface; null when it is not active.
    Firebird::ITransaction* getHandle() const;

private:
    friend class Statement;

    std::shared_ptr<TransactionState> state;
};

}  // namespace corvane::fb
