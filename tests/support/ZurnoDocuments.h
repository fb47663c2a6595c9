#pragma once
/// Production documents as the cutting machine writes them, for the tests of its import: built
/// from a few values, or read from tests/fixtures/zurno.

#include <string>
#include <vector>

namespace corvane::test {

struct ShapeValues {
    std::string size;
    std::string pieces;
    std::string model = "C:\\Modelli\\A100.mdl";
    std::string name = "Tomaia esterna";
};

/// A cut document of lay `layId` with one Shape per entry, in order.
std::string cutDocument(const std::string& layId, const std::vector<ShapeValues>& shapes);
/// A time document: lay `layId` cut in `cutTime` seconds.
std::string timeDocument(const std::string& layId, const std::string& cutTime);
/// The text of tests/fixtures/zurno/<name>.
std::string zurnoFixture(const std::string& name);

}  // namespace corvane::test
