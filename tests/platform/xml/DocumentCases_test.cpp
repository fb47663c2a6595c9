// The table of DocumentCases.h through this build's backend.

#include <gtest/gtest.h>

#include "DocumentCases.h"
#include "platform/xml/Document.h"
#include "platform/xml/XmlError.h"

namespace corvane::xml {
namespace {

TEST(XmlDocumentCases, WellFormedTextsLoadAndTheOthersAreParseErrors) {
    Document document;
    for (const auto& c : cases::documentCases) {
        SCOPED_TRACE(c.name);
        // The same object serves every text, as it serves a run's documents.
        document.load("<previous/>");
        if (c.expected == cases::Expected::OK) {
            EXPECT_NO_THROW(document.load(c.text));
            EXPECT_FALSE(document.documentElement().isNull());
        } else {
            EXPECT_THROW(document.load(c.text), XmlError);
            EXPECT_TRUE(document.documentElement().isNull());
        }
    }
}

}  // namespace
}  // namespace corvane::xml
