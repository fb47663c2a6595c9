#pragma once
/// A lock held by another transaction: a wait that ran out ("lock time-out on wait
/// transaction"), a transaction that does not wait ("lock conflict on no wait transaction") or a
/// deadlock. Told by the error's codes, never by its wording.

#include "platform/firebird/FirebirdError.h"

namespace corvane::fb {

bool isLockConflict(const FirebirdError& error);

}  // namespace corvane::fb
