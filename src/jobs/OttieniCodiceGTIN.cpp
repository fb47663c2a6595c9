// The article lookup of the carton import and the GTIN text built from what it finds. The lookup
// is made once per run and kept by the run, with a transaction of its own that only reads.

#include <memory>
#include <string>
#include <utility>

#include "jobs/OttieniCodiceGTIN.h"

#include "jobs/GtinText.h"
#include "platform/rtl/ShownText.h"

namespace corvane::jobs {

std::string OttieniCodiceGTIN(Run& run, const std::string& scd_codart, const std::string& scd_lotto,
                              rtl::DateTime scd_dtscadenza, long double scd_qta) {
    fb::Statement& articolo = GetSQLSelectSCDCodiceArt(run);
    articolo.setText("DESCRIZIONE1", scd_codart);
    articolo.execute();
    // No row and a NULL GTIN both read as the empty text.
    const std::string gtin = articolo.fetch() ? articolo.asString("DESCRIZIONE2") : std::string();
    // Closed before anything else can fail, so the next lookup can run.
    articolo.close();
    if (gtin.empty()) {
        run.appendMemoLine(rtl::shownValue(scd_codart) + " non trovato");
        return {};
    }
    return gtinText(gtin, scd_dtscadenza, scd_qta, scd_lotto);
}

std::string sqlRicercaArticolo() {
    return "SELECT\n"
           "  DESCRIZIONE2\n"
           "FROM\n"
           "  WAYDATI1\n"
           "WHERE\n"
           "  DESCRIZIONE1=:DESCRIZIONE1";
}

fb::Statement& GetSQLSelectSCDCodiceArt(Run& run) {
    if (fb::Statement* fatto = run.articleLookup()) {
        return *fatto;
    }
    fb::Transaction& transazione = run.startArticleLookupTransaction();
    auto articolo = std::make_unique<fb::Statement>(*run.archive(), transazione);
    articolo->prepare(sqlRicercaArticolo());
    return run.keepArticleLookup(std::move(articolo));
}

}  // namespace corvane::jobs
