#pragma once
/// The second half of the cutting-machine import: the records of machine `NrMacchina` with an ID
/// above `IdOEEImport`, already copied into OEE_PRODUCTION_DATA, are read back in ID order and
/// interpreted on one transaction of their own, which is committed (retaining) when every
/// statement succeeded and rolled back (retaining) otherwise. A failed statement adds its message
/// to the run's memo and the work goes on. A document that cannot be read stops the work with an
/// error naming its record's ID; nothing of the interpretation is committed then.

#include <cstdint>

namespace corvane::jobs {

class Run;

struct ConteggiProduzione {
    bool riuscita = true;      // every statement succeeded
    long long documenti = 0;   // cut and time documents read
    long long produzioni = 0;  // production rows inserted without error
    long long taglie = 0;      // size rows inserted without error
    long long tempi = 0;       // time documents that set a production row's time
};

ConteggiProduzione InterpretaProduzione(Run& run, std::int32_t IdOEEImport,
                                        std::int32_t NrMacchina);

}  // namespace corvane::jobs
