#pragma once
/// The tables the carton import works on, as an installation has them: in the archive the
/// articles' GTINs (WAYDATI1), the cartons' barcode texts (WAYDATI2) and the generator of their
/// ids; in a SQLite source the view VW_CASSE_CARTONI over a table of carton lines.

#include <string>
#include <vector>

namespace corvane::test {

/// Width of WAYDATI2.DESCRIZIONE2: a longer barcode text is refused by the server.
inline constexpr std::size_t cartonTextWidth = 48;

/// The statements that create WAYDATI1, WAYDATI2 and IDWAYDATI2COUNTER.
const std::vector<std::string>& cartonArchiveTables();

/// The SQLite script that creates the table CASSE_CARTONI_RIGHE (scr_codsoc, scd_numordine,
/// scd_numcart, scd_codart, scd_lotto, scd_dtscadenza, scd_qta) and the view over it.
const std::string& sqliteCartonView();

/// "INSERT INTO CASSE_CARTONI_RIGHE (scd_numcart, scd_codart, scd_lotto, scd_dtscadenza, scd_qta)
/// VALUES <values>;" with the company and order number filled in.
std::string cartonLines(const std::string& values);

}  // namespace corvane::test
