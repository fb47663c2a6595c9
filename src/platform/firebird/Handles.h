#pragma once
/// The database and transaction classes by name only, for the headers that take them by
/// reference and need nothing more of them.

namespace corvane::fb {
class Database;
class Transaction;
}  // namespace corvane::fb
