#pragma once
/// The carton import: the warehouse view's cartons of one article and one lot get their GTIN
/// barcode text in WAYDATI2. False when the source query or a carton's write failed.

#include "jobs/JobStatements.h"
#include "jobs/Run.h"

namespace corvane::jobs {

bool ImportQuilvan1(Run& run);

/// -ImportQuilvan1, the article lookup included.
JobStatements statementsImportQuilvan1();

}  // namespace corvane::jobs
