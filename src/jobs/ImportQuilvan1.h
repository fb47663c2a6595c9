#pragma once
/// The carton import: the warehouse view's cartons of one article and one lot get their GTIN
/// barcode text in WAYDATI2. False when the source query or a carton's write failed.

#include "jobs/Run.h"

namespace corvane::jobs {

bool ImportQuilvan1(Run& run);

}  // namespace corvane::jobs
