#pragma once
/// A site with work for both of the busy jobs: an archive with the cutting machine's and the
/// cartons' tables (one registered GTIN), and a SQLite source with `lays` cut documents, each
/// followed by its time document, and `cartons` cartons of one article and one lot. The runs
/// started on it by the tests of simultaneous runs and of stops find something to do at any moment.

#include <string>
#include <vector>

namespace corvane::test {

/// The archive's tables and its one GTIN row, as statements to execute one by one.
std::vector<std::string> busyArchiveStatements();

/// The SQLite script that makes the source's records and cartons.
std::string busySourceScript(int lays, int cartons);

}  // namespace corvane::test
