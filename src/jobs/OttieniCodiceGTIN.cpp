// The article lookup of the carton import and the GTIN text built from what it finds. The lookup
// is made once per run and kept by the form, with a transaction of its own that only reads.

#include <string>

#include "app/TSincroForm.h"
#include "archive/Transactions.h"
#include "jobs/GtinText.h"

namespace corvane {

std::string TSincroForm::OttieniCodiceGTIN(const std::string& scd_codart,
                                           const std::string& scd_lotto,
                                           rtl::DateTime scd_dtscadenza, long double scd_qta) {
    fb::Statement& articolo = GetSQLSelectSCDCodiceArt();
    articolo.setText("DESCRIZIONE1", scd_codart);
    articolo.execute();
    // No row and a NULL GTIN both read as the empty text.
    const std::string gtin = articolo.fetch() ? articolo.asString("DESCRIZIONE2") : std::string();
    // Closed before anything else can fail, so the next lookup can run.
    articolo.close();
    if (gtin.empty()) {
        appendMemoLine(scd_codart + " non trovato");
        return {};
    }
    return gtinText(gtin, scd_dtscadenza, scd_qta, scd_lotto);
}

fb::Statement& TSincroForm::GetSQLSelectSCDCodiceArt() {
    if (!FSQLSelectSCDCodiceArt) {
        articleLookupTransaction = NuovaTransazione(DatabaseVessina.get(), 0);
        auto articolo =
            std::make_unique<fb::Statement>(*DatabaseVessina, *articleLookupTransaction);
        articolo->prepare(
            "SELECT\n"
            "  DESCRIZIONE2\n"
            "FROM\n"
            "  WAYDATI1\n"
            "WHERE\n"
            "  DESCRIZIONE1=:DESCRIZIONE1");
        FSQLSelectSCDCodiceArt = std::move(articolo);
    }
    return *FSQLSelectSCDCodiceArt;
}

}  // namespace corvane
