#include "jobs/TransferOptions.h"

#include "jobs/ChiavePrimaria.h"
#include "platform/rtl/IniFile.h"

namespace corvane::jobs {

TransferOptions readTransferOptions(const rtl::IniFile& parametri, const std::string& sezione) {
    TransferOptions options;
    const std::string aggiorna = parametri.readString(sezione, "Aggiorna", "");
    if (aggiorna == "1") {
        options.aggiorna = true;
    } else if (!aggiorna.empty() && aggiorna != "0") {
        options.error = "Aggiorna of section [" + sezione + "] is \"" + aggiorna +
                        "\": it must be 1 (update the rows the archive holds) or 0";
    }
    options.incrementale = parametri.readString(sezione, "Incrementale", "");
    options.chiavePrimaria = ChiavePrimaria(parametri, sezione);
    return options;
}

}  // namespace corvane::jobs
