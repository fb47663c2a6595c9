#pragma once
/// An error reported by the Firebird client or server. what() is the whole formatted message as
/// the client library renders it (every line of the status vector, joined by "\n"). The kinds of
/// error the program tells apart are told here, by the error's codes, never by its wording.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Error.h"

namespace corvane::fb {

/// The file an I/O error of the engine names ("I/O error during "open" operation for file X"),
/// with the system's error number that came with it (errno; 0 when none came).
struct IoFault {
    std::string file;
    long systemError = 0;
};

class FirebirdError : public Error {
public:
    explicit FirebirdError(const std::string& message, long iscCode = 0, std::string sqlState = {},
                           std::vector<long> allCodes = {}, IoFault ioFault = {});

    /// The first ISC error code of the status vector (0 when the error is our own).
    long iscCode() const { return code; }
    const std::string& sqlState() const { return state; }
    /// Every ISC code of the status vector, in order.
    const std::vector<long>& allCodes() const { return codes; }
    /// True when a server could not be reached or did not answer in time (refused, silent,
    /// connection lost while connecting): another attempt on the same server would fare no better.
    bool serverUnreachable() const;
    /// True when the database file is open in another process's engine (another program on
    /// the embedded engine, or a server), which keeps it to itself.
    bool heldByAnotherProcess() const;
    /// True when no provider of the client could take a database name ("unavailable
    /// database"): for a local path, the embedded engine is not installed.
    bool noProvider() const { return code == unavailableDatabaseCode; }
    /// True when the engine could not open, create or read a file (isc_io_error); ioFault()
    /// then names the file.
    bool ioError() const;
    const IoFault& ioFault() const { return fault; }

    /// isc_unavailable.
    static constexpr long unavailableDatabaseCode = 335544375L;

private:
    long code;
    std::string state;
    std::vector<long> codes;  // every ISC code of the status vector, in order
    IoFault fault;
};

/// A lock held by another transaction: a wait that ran out ("lock time-out on wait
/// transaction"), a transaction that does not wait ("lock conflict on no wait transaction") or a
/// deadlock.
bool isLockConflict(const FirebirdError& error);

/// A row refused because its key is already in the table. The server says so with one of two
/// errors: a primary-key or unique constraint ("violation of PRIMARY or UNIQUE KEY constraint")
/// or a unique index made with CREATE UNIQUE INDEX ("attempt to store duplicate value ... in
/// unique index"). True when `error` is either refusal.
bool isUniqueViolation(const FirebirdError& error);

/// The condition of a PSQL handler that catches the same two errors:
/// "WHEN " + uniqueViolationCondition + " DO ...".
inline constexpr std::string_view uniqueViolationCondition =
    "GDSCODE unique_key_violation, GDSCODE no_dup";

}  // namespace corvane::fb
