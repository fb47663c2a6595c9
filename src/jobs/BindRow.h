#pragma once
/// Binds one row of a RowBlock to a statement's parameters, by position.

#include <cstddef>
#include <vector>

#include "jobs/Binding.h"
#include "jobs/RowBlock.h"

namespace corvane::fb {
class Statement;
}

namespace corvane::jobs {

/// Binds row `row` of `rows` to the parameters of `statement` from position `first` on, one per
/// field, as `bindings` says. A refused field binds nothing: a copy that has one stops before
/// its first row is bound.
void bindRow(fb::Statement& statement, std::size_t first, const RowBlock& rows, std::size_t row,
             const std::vector<Binding>& bindings);

}  // namespace corvane::jobs
