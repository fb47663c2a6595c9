#pragma once
/// What the cutting-machine import reads from one production document (the DataXML text of an
/// OEE_PRODUCTION_DATA row). The kind of a document is told from its raw text; a cut document
/// gives its lay, its article and its sizes, a time document its lay and its cutting time. Every
/// value is read through TogliACapo. Raises xml::XmlError for a text that cannot be parsed or a
/// value that holds more than text, rtl::ConversionError for pieces that are not an integer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/Document.h"

namespace corvane::jobs {

enum class DocumentKind { CUT, TIME, OTHER };

/// CUT when the text holds "<ATOM_Cutting_OEE><ProductionData><Cut>true" anywhere, else TIME when
/// it holds the same with "false", else OTHER.
DocumentKind documentKind(std::string_view text);

/// True when `text` holds an element named ATOM_Cutting_OEE, the machine's root element, with or
/// without a namespace prefix, attributes or blanks: a record that looks like the machine's
/// document, whatever its kind says.
bool holdsMachineRoot(std::string_view text);

/// True when the import passes `text` over: neither a cut nor a time document, or one whose
/// document element has no ProductionData child (readCutDocument and readTimeDocument give
/// nothing). Parses the text with `document` when its kind says it is a document.
bool passedOver(xml::Document& document, std::string_view text);

struct CutDocument {
    std::string layId;  // as written; converted only when the production row is made
    std::string article;
    std::int32_t distinctSizes = 0;  // sizes told apart without regard to letter case
    std::int64_t totalPieces = 0;
    /// Size (exact text) to its smallest piece count; a size whose every count is above
    /// 1,000,000 is not there.
    std::map<std::string, std::int32_t> minimumPieces;
    /// Size (exact text) to the sum of its piece counts.
    std::map<std::string, std::int64_t> sumPieces;
};

struct TimeDocument {
    std::string layId;
    std::string cutTime;
};

/// The cut document in `text`, parsed with `document`; nothing when it has no document element
/// or no ProductionData child.
std::optional<CutDocument> readCutDocument(xml::Document& document, std::string_view text);
std::optional<TimeDocument> readTimeDocument(xml::Document& document, std::string_view text);

}  // namespace corvane::jobs
