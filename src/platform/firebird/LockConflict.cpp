/*
 * Sorts an error by its iscCode alone: three codes count as a lock conflict, any other does not.
 */
#include "platform/firebird/LockConflict.h"

#include <ibase.h>

namespace corvane::fb {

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

}  // namespace corvane::fb
