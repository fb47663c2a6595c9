#include "jobs/ProductionDocument.h"

#include <cctype>
#include <unordered_set>

#include "jobs/TogliACapo.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

namespace {

constexpr std::string_view cutPrefix = "<ATOM_Cutting_OEE><ProductionData><Cut>true";
constexpr std::string_view timePrefix = "<ATOM_Cutting_OEE><ProductionData><Cut>false";
constexpr std::string_view machineRoot = "ATOM_Cutting_OEE";

// Above this a piece count is no size's pair count by itself.
constexpr std::int32_t noMinimum = 1'000'000;

xml::Node productionData(xml::Document& document, std::string_view text) {
    document.load(text);
    const xml::Node root = document.documentElement();
    if (root.isNull()) {
        return {};
    }
    return root.childNodes().findNode("ProductionData");
}

std::string value(const xml::Node& parent, std::string_view name) {
    return TogliACapo(parent.child(name).text());
}

// The file-name part of a model path: what follows its last '\' or ':'.
std::string_view modelFileName(std::string_view model) {
    const auto separator = model.find_last_of("\\:");
    return separator == std::string_view::npos ? model : model.substr(separator + 1);
}

}  // namespace

DocumentKind documentKind(std::string_view text) {
    if (text.find(cutPrefix) != std::string_view::npos) {
        return DocumentKind::CUT;
    }
    if (text.find(timePrefix) != std::string_view::npos) {
        return DocumentKind::TIME;
    }
    return DocumentKind::OTHER;
}

bool holdsMachineRoot(std::string_view text) {
    const auto nameCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    for (auto at = text.find(machineRoot); at != std::string_view::npos;
         at = text.find(machineRoot, at + 1)) {
        // The name must end there: a blank, '>' or '/' follows, or the text ends.
        const std::size_t end = at + machineRoot.size();
        if (end < text.size() && text[end] != '>' && text[end] != '/' &&
            !std::isspace(static_cast<unsigned char>(text[end]))) {
            continue;
        }
        // An opening tag '<', or a namespace prefix "<prefix:", stands before it.
        std::size_t start = at;
        if (start > 0 && text[start - 1] == ':') {
            --start;
            while (start > 0 && nameCharacter(text[start - 1])) {
                --start;
            }
        }
        if (start > 0 && text[start - 1] == '<') {
            return true;
        }
    }
    return false;
}

bool passedOver(xml::Document& document, std::string_view text) {
    return documentKind(text) == DocumentKind::OTHER || productionData(document, text).isNull();
}

std::optional<CutDocument> readCutDocument(xml::Document& document, std::string_view text) {
    const xml::Node data = productionData(document, text);
    if (data.isNull()) {
        return std::nullopt;
    }
    CutDocument cut;
    // The sizes seen, told apart without regard to letter case: one look-up per shape.
    std::unordered_set<std::u32string> sizes;
    cut.layId = value(data, "LayId");
    const xml::NodeList children = data.childNodes();
    const std::size_t count = children.count();
    for (std::size_t i = 0; i < count; ++i) {
        const xml::Node shape = children.at(i);
        if (shape.name() != "Shape") {
            continue;
        }
        const std::string model = value(shape, "ShapeModel");
        if (cut.article.empty()) {
            cut.article = modelFileName(model);
        }
        value(shape, "ShapeName");  // never stored, but it must be a value like the others

        std::string size = value(shape, "Size");
        // An exact repeat already has its key: only a size text not seen yet is folded.
        if (!cut.sumPieces.contains(size)) {
            sizes.insert(rtl::caseKey(size));
        }
        const std::int32_t pieces = rtl::strToInt(value(shape, "PiecesProduced"));

        const auto minimum = cut.minimumPieces.find(size);
        const std::int32_t current =
            minimum == cut.minimumPieces.end() ? noMinimum : minimum->second;
        if (current >= pieces) {
            cut.minimumPieces[size] = pieces;
        }
        cut.sumPieces[size] += pieces;
        cut.totalPieces += pieces;
    }
    cut.distinctSizes = static_cast<std::int32_t>(sizes.size());
    return cut;
}

std::optional<TimeDocument> readTimeDocument(xml::Document& document, std::string_view text) {
    const xml::Node data = productionData(document, text);
    if (data.isNull()) {
        return std::nullopt;
    }
    TimeDocument time;
    time.layId = value(data, "LayId");
    time.cutTime = value(data, "CutTime");
    return time;
}

}  // namespace corvane::jobs
