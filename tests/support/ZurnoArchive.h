#pragma once
/// The archive tables and generators of the cutting-machine jobs, which the program expects to
/// find: the copied source records, the production rows, the size rows and the cost-centre
/// totals. OEE_PRODUCTION_DATA has the key that makes a second copy of a record fail.

#include <string>
#include <vector>

namespace corvane::test {

/// The statements that create them, in order.
const std::vector<std::string>& zurnoArchiveDefinitions();

}  // namespace corvane::test
