#pragma once
/// What a transaction is started with: transaction parameter items in the order they are given,
/// the table reservations (LOCK_READ, LOCK_WRITE) with the table they name, and how long a wait
/// for a lock may last. No items give the server's defaults (concurrency, read-write, waiting on
/// conflicts for as long as it takes). A small value: copy it.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::fb {

/// The transaction parameter items; each value is the item's number in the client API.
enum class TransactionItem : unsigned char {
    CONSISTENCY = 1,
    CONCURRENCY,
    SHARED,
    PROTECTED,
    EXCLUSIVE,
    WAIT,
    NOWAIT,
    READ,
    WRITE,
    LOCK_READ,
    LOCK_WRITE,
    VERB_TIME,
    COMMIT_TIME,
    IGNORE_LIMBO,
    READ_COMMITTED,
    AUTOCOMMIT,
    REC_VERSION,
    NO_REC_VERSION,
    RESTART_REQUESTS,
    NO_AUTO_UNDO
};

/// The client API's name of an item ("concurrency"); empty for a value outside 1 to 20.
std::string_view itemName(TransactionItem item);
/// True when `number` is the number of an item (1 to 20).
bool isTransactionItem(int number);

class TransactionOptions {
public:
    struct Entry {
        TransactionItem item;
        /// The reserved table of LOCK_READ and LOCK_WRITE; empty otherwise.
        std::string table;
        bool operator==(const Entry&) const = default;
    };

    TransactionOptions() = default;
    TransactionOptions(std::initializer_list<TransactionItem> items);

    /// Appends an item.
    TransactionOptions& add(TransactionItem item);
    /// Appends a table reservation: `item` is LOCK_READ or LOCK_WRITE.
    TransactionOptions& reserve(TransactionItem item, std::string table);

    /// Seconds a waiting transaction waits for a lock before it fails with the server's "lock
    /// time-out on wait transaction" (its start included, when it reserves tables); 0, the
    /// default, waits for as long as it takes.
    TransactionOptions& lockTimeout(int seconds);

    const std::vector<Entry>& entries() const { return items; }
    int lockTimeoutSeconds() const { return timeoutSeconds; }
    bool empty() const { return items.empty() && timeoutSeconds == 0; }
    /// True when a table is reserved: starting may then wait for another transaction.
    bool reservesTables() const;
    /// The text form of the items, "isc_tpb_<name>" each ("=TABLE" after a reservation), then
    /// "isc_tpb_lock_timeout=<seconds>" when a time-out is set.
    std::vector<std::string> lines() const;

    bool operator==(const TransactionOptions&) const = default;

private:
    std::vector<Entry> items;
    int timeoutSeconds = 0;
};

}  // namespace corvane::fb
