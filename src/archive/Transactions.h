#pragma once
/// Every transaction of the program is made here, from one of the named option sets below. An
/// option set may also be given as a 32-bit integer whose bit n (1 to 20) selects the transaction
/// parameter item number n of the Firebird client API; bit 0 and bits 21 to 31 are ignored. The
/// transaction is a value that belongs to its caller: the object whose lifetime it must share keeps
/// it (the main form for its auxiliary queries, a job call for its own work). Leaving it unended
/// rolls it back when it goes, and disconnecting its database rolls back what is still active.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/firebird/Database.h"
#include "platform/firebird/Transaction.h"

namespace corvane {

inline constexpr std::int32_t concurrentOptions = 132;        // concurrency, nowait
inline constexpr std::int32_t readCommittedOptions = 163840;  // read_committed, rec_version

/// The named option sets. The server's defaults: concurrency, read-write, waiting on conflicts
/// for as long as it takes (the jobs' own work and the run's auxiliary queries).
inline const fb::TransactionOptions opzioniPredefinite{};
/// Concurrency, not waiting on conflicts (concurrentOptions).
inline const fb::TransactionOptions opzioniConcorrenti{fb::TransactionItem::CONCURRENCY,
                                                       fb::TransactionItem::NOWAIT};
/// Read committed, seeing the last committed version of a row (readCommittedOptions).
inline const fb::TransactionOptions opzioniLettura{fb::TransactionItem::READ_COMMITTED,
                                                   fb::TransactionItem::REC_VERSION};

/// Appends each selected item to the options a transaction is about to start with, in ascending
/// item order; their text form (`lines()`) is "isc_tpb_<name>" each. Items already there stay.
void ApplicaOpzioniTransazione(fb::TransactionOptions& transazione, std::int32_t opzioni);
/// A new transaction on `database`, with the options applied, already started. Raises
/// fb::FirebirdError "No databases are listed in transaction component" when `database` is null,
/// and the server's error when it cannot start (a database that is not connected included).
fb::Transaction NuovaTransazione(fb::Database* database, std::int32_t opzioni);
fb::Transaction NuovaTransazione(fb::Database* database, const fb::TransactionOptions& opzioni);
fb::Transaction NuovaTransazioneConcorrente(fb::Database* database);
fb::Transaction NuovaTransazioneLettura(fb::Database* database);
/// The transaction of a job that must never run twice at once on one archive, whichever machines
/// the runs start on: read committed (each statement sees what others committed before it), it
/// reserves `tabelle` for protected write when it starts. The server keeps the reservation, so
/// another transaction that reserves or writes one of these tables waits until this one ends, and
/// this one's start waits in the same way for another's; a wait lasts at most `attesaSecondi`
/// (ConnectorOptions::attesaServer), then the start fails with the server's lock time-out
/// (fb::isLockConflict). With `attesaSecondi` 0 the start does not wait: it fails at once with
/// the server's lock conflict when another holds a table. Readers are not held up. A stop
/// cancels the wait.
fb::Transaction NuovaTransazioneRiservata(fb::Database* database,
                                          const std::vector<std::string>& tabelle,
                                          int attesaSecondi);

/// True when the catalogue lists a table or view of exactly that name (case-sensitive).
bool EsisteTabella(fb::Database& database, const std::string& nomeTabella);

}  // namespace corvane
