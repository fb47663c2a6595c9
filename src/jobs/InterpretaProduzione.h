#pragma once
/// The second half of the cutting-machine import: the records of machine `NrMacchina` with an ID
/// above `IdOEEImport`, copied into OEE_PRODUCTION_DATA in `transazione`, are read back in ID
/// order and interpreted in that same transaction, which the caller then ends: the copy and its
/// interpretation commit together or not at all. A failed statement adds its message, after its
/// record's ID, to the run's memo, and the work goes on (riuscita is then false). A document that
/// cannot be read stops the work with an error naming its record's ID. A record that is neither
/// a cut nor a time document is passed over and counted; when its text holds the machine's root
/// element the memo names it, since the machine may have changed the way it writes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/firebird/Transaction.h"

namespace corvane::jobs {

class Run;

struct ConteggiProduzione {
    bool riuscita = true;      // every statement succeeded
    long long documenti = 0;   // cut and time documents read
    long long produzioni = 0;  // production rows inserted without error
    long long taglie = 0;      // size rows inserted without error
    long long tempi = 0;       // time documents that set a production row's time
    long long saltati = 0;     // records that were neither a cut nor a time document
};

ConteggiProduzione InterpretaProduzione(Run& run, fb::Transaction& transazione,
                                        std::int32_t IdOEEImport, std::int32_t NrMacchina);

/// The archive statements of InterpretaProduzione (see InterpretaProduzione.h).
std::vector<std::string> statementsInterpretaProduzione(std::int32_t IdOEEImport,
                                                        std::int32_t NrMacchina);

}  // namespace corvane::jobs
