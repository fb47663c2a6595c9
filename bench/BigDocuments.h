#pragma once
// Cut documents of a given size in bytes, each big in its own way: many shapes, many distinct
// sizes, one long value, one long comment, elements nested deep, one long attribute. Each is
// well-formed and interpreted as one production row; the interpretation's figures are known.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace corvane::bench {

struct BigDocument {
    std::string kind;
    std::string text;
    long shapes = 0;
    long distinctSizes = 0;
};

inline std::string bigShape(const std::string& size, const std::string& extra = "",
                            const std::string& attribute = "") {
    return "  <Shape" + attribute + ">\r\n    <ShapeModel>C:\\Modelli\\A100.mdl</ShapeModel>\r\n" +
           "    <ShapeName>Tomaia" + extra + "</ShapeName>\r\n    <Size>" + size +
           "</Size>\r\n    <PiecesProduced>3</PiecesProduced>\r\n  </Shape>\r\n";
}

inline std::string bigDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ATOM_Cutting_OEE><ProductionData>"
           "<Cut>true</Cut>\r\n  <LayId>1700000000</LayId>\r\n" +
           body + "</ProductionData></ATOM_Cutting_OEE>";
}

// About `bytes` long (a few hundred bytes more at most).
inline std::vector<BigDocument> bigDocuments(std::size_t bytes) {
    std::vector<BigDocument> documents;
    {
        BigDocument many;
        many.kind = "shapes";
        std::string body;
        while (body.size() < bytes) {
            body += bigShape(std::to_string(36 + many.shapes % 10));
            ++many.shapes;
        }
        many.distinctSizes = std::min(many.shapes, 10L);
        many.text = bigDocument(body);
        documents.push_back(std::move(many));
    }
    {
        BigDocument distinct;
        distinct.kind = "sizes";
        std::string body;
        while (body.size() < bytes) {
            body += bigShape("T" + std::to_string(distinct.shapes));
            ++distinct.shapes;
        }
        distinct.distinctSizes = distinct.shapes;
        distinct.text = bigDocument(body);
        documents.push_back(std::move(distinct));
    }
    documents.push_back(
        {"value", bigDocument(bigShape("38", " " + std::string(bytes, 'x'))), 1, 1});
    documents.push_back(
        {"comment", bigDocument("<!-- " + std::string(bytes, 'c') + " -->\r\n" + bigShape("38")), 1,
         1});
    {
        // Elements of another name are passed over, however deep they go.
        const std::size_t levels = bytes / std::string("<d></d>").size();
        std::string nested;
        nested.reserve(bytes + 16);
        for (std::size_t i = 0; i < levels; ++i) {
            nested += "<d>";
        }
        for (std::size_t i = 0; i < levels; ++i) {
            nested += "</d>";
        }
        documents.push_back({"deep", bigDocument(nested + bigShape("38")), 1, 1});
    }
    documents.push_back(
        {"attribute", bigDocument(bigShape("38", "", " note=\"" + std::string(bytes, 'a') + "\"")),
         1, 1});
    return documents;
}

}  // namespace corvane::bench
