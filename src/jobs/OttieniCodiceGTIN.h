#pragma once
/// The article lookup of the carton import and the GTIN text built from what it finds. The
/// lookup is made once per run and kept by the run, with a transaction of its own that only
/// reads.

#include <string>

#include "jobs/Run.h"
#include "platform/rtl/DateTime.h"

namespace corvane::jobs {

/// The GTIN barcode text of a carton, from its article's GTIN in WAYDATI1; the empty text (and
/// the memo line "<article> non trovato") when the article has none.
std::string OttieniCodiceGTIN(Run& run, const std::string& scd_codart, const std::string& scd_lotto,
                              rtl::DateTime scd_dtscadenza, long double scd_qta);
/// The article lookup on WAYDATI1, made on the first call and kept by the run.
fb::Statement& GetSQLSelectSCDCodiceArt(Run& run);

/// The article lookup of the carton import (GetSQLSelectSCDCodiceArt).
std::string sqlRicercaArticolo();

}  // namespace corvane::jobs
