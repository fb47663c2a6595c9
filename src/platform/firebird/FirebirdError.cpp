/*
 * Classifies errors by ISC code. The I/O and file-in-use tests search every code of the status
 * vector, while the unreachable-server, lock and duplicate-key tests look at the first code alone.
 * An error built from a message only has code 0 and no list, so it answers false to all of them.
 */
#include "platform/firebird/FirebirdError.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <utility>

namespace corvane::fb {

FirebirdError::FirebirdError(const std::string& message, long iscCode, std::string sqlState,
                             std::vector<long> allCodes, IoFault ioFault)
    : Error(message),
      code(iscCode),
      state(std::move(sqlState)),
      codes(std::move(allCodes)),
      fault(std::move(ioFault)) {}

bool FirebirdError::ioError() const {
    for (const long each : codes) {
        if (each == isc_io_error) {
            return true;
        }
    }
    return false;
}

bool FirebirdError::heldByAnotherProcess() const {
    for (const long each : codes) {
        if (each == isc_already_opened) {
            return true;
        }
    }
    return false;
}

// The header holds this number as a literal and does not include ibase.h; the build stops here if
// the two differ.
static_assert(FirebirdError::unavailableDatabaseCode == isc_unavailable);

bool FirebirdError::serverUnreachable() const {
    switch (code) {
        case isc_connect_reject:
        case isc_network_error:
        case isc_net_connect_err:
        case isc_net_connect_listen_err:
        case isc_net_read_err:
        case isc_net_write_err:
            return true;
        default:
            return false;
    }
}

bool isLockConflict(const FirebirdError& error) {
    switch (error.iscCode()) {
        case isc_lock_timeout:
        case isc_lock_conflict:
        case isc_deadlock:
            return true;
        default:
            return false;
    }
}

// A constraint reports the first code, a plain unique index the second.
bool isUniqueViolation(const FirebirdError& error) {
    return error.iscCode() == isc_unique_key_violation || error.iscCode() == isc_no_dup;
}

}  // namespace corvane::fb
