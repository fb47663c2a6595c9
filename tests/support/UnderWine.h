#pragma once
/// Whether a Windows test runs under Wine, for the few places where Wine's system libraries
/// answer otherwise than Windows' own and the test says so.

namespace corvane::test {

bool underWine();

}  // namespace corvane::test
