#pragma once
/// What one copy or update did.

#include <cstddef>

namespace corvane::jobs {

struct CopyCounts {
    /// Rows read from the source.
    std::size_t read = 0;
    /// Rows the archive took.
    std::size_t inserted = 0;
    /// Rows skipped because the archive already held their key.
    std::size_t skipped = 0;
    /// Of the rows whose key the archive held, those updated and those left alone because none
    /// of their values differed (an update, TableCopier::update).
    std::size_t updated = 0;
    std::size_t unchanged = 0;
    bool operator==(const CopyCounts&) const = default;
};

}  // namespace corvane::jobs
