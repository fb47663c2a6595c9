/*
 * Checks how raw machine text is sorted into cut, time or other, and how the parsed XML yields
 * lay, article, time and pieces per size. Documents come from fixtures, from helpers fed with a
 * few values, or from literal text where the structure itself matters. One xml::Document serves
 * all readings of a test, so a case also shows that earlier documents leave nothing behind. A
 * reading without usable ProductionData gives an empty result, hence the ASSERT_TRUE before each
 * dereference, while a bad value or broken XML raises an error.
 */
#include "jobs/ProductionDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/rtl/IntConv.h"
#include "platform/xml/XmlError.h"
#include "support/ErrorOf.h"
#include "support/ParseError.h"
#include "support/ZurnoDocuments.h"

namespace corvane::jobs {
namespace {

using test::cutDocument;
using test::ShapeValues;

// The match is on consecutive characters, not on XML: text cut off after the Cut value still has a
// kind, while a line break, a LayId in between or other letter case gives OTHER. In the fourth
// case a false marker comes first and a true one later, and the true one decides.
TEST(ProductionDocument, TheKindIsToldFromTheRawText) {
    struct Case {
        std::string text;
        DocumentKind kind;
    };
    const Case cases[] = {
        {"<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut></ProductionData></ATOM_Cutting_OEE>",
         DocumentKind::CUT},
        {"<?xml version=\"1.0\"?>\r\n<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut>",
         DocumentKind::CUT},
        {"<ATOM_Cutting_OEE><ProductionData><Cut>false</Cut>", DocumentKind::TIME},
        {"<ATOM_Cutting_OEE><ProductionData><Cut>false</Cut><Note>"
         "&lt;ATOM_Cutting_OEE&gt;</Note><ATOM_Cutting_OEE><ProductionData><Cut>true",
         DocumentKind::CUT},
        {"<ATOM_Cutting_OEE><ProductionData><Cut>True</Cut>", DocumentKind::OTHER},
        {"<ATOM_Cutting_OEE>\r\n<ProductionData><Cut>true</Cut>", DocumentKind::OTHER},
        {"<ATOM_Cutting_OEE><ProductionData><LayId>1</LayId><Cut>true</Cut>", DocumentKind::OTHER},
        {"<atom_cutting_oee><productiondata><cut>true", DocumentKind::OTHER},
        {"", DocumentKind::OTHER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(documentKind(c.text), c.kind) << c.text;
    }
}

// What a cut document gives for its sizes: how many, all its pieces, each size's pairs (its
// smallest count) and pieces.
struct Sizes {
    // Sizes that differ only in case count once here but keep their own keys in both maps: XL and
    // xl add 1 here and two entries there.
    std::int32_t distinctSizes;
    // Wider than a single count, which must fit 32 bits, so that a sum of large counts still fits.
    std::int64_t totalPieces;
    // A size may be missing here although it has pieces, because counts above 1,000,000 never
    // become a minimum.
    std::map<std::string, std::int32_t> minimum;
    std::map<std::string, std::int64_t> sums;
};

void expectSizes(const CutDocument& cut, const Sizes& expected, const std::string& name) {
    EXPECT_EQ(cut.distinctSizes, expected.distinctSizes) << name;
    EXPECT_EQ(cut.totalPieces, expected.totalPieces) << name;
    EXPECT_EQ(cut.minimumPieces, expected.minimum) << name;
    EXPECT_EQ(cut.sumPieces, expected.sums) << name;
}

// In the night lay the distinct sizes are 40, 41 1/2 and XL with xl, so 3, and the total is 13 +
// 15 + 3 + 4 = 35.
TEST(ProductionDocument, TheWorkedExampleAndTheUntidyValuesOfANightLay) {
    struct Case {
        const char* fixture;
        const char* layId;
        const char* article;
        Sizes sizes;
    };
    const Case cases[] = {
        {"cut-a100.xml",
         "1700000000",
         "A100.mdl",
         {2, 29, {{"38", 10}, {"39", 7}}, {{"38", 22}, {"39", 7}}}},
        // The first model names a folder only: the article comes from the next one, whole.
        {"cut-night.xml",
         "1700005800",
         "ST-2024 Stivaletto donna camoscio.mdl",
         {3,
          35,
          {{"40", 5}, {"41 1/2", 6}, {"XL", 3}, {"xl", 4}},
          {{"40", 13}, {"41 1/2", 15}, {"XL", 3}, {"xl", 4}}}},
    };
    xml::Document document;
    for (const auto& c : cases) {
        const auto cut = readCutDocument(document, test::zurnoFixture(c.fixture));
        ASSERT_TRUE(cut) << c.fixture;
        EXPECT_EQ(cut->layId, c.layId);
        EXPECT_EQ(cut->article, c.article);
        expectSizes(*cut, c.sizes, c.fixture);
    }
}

struct SizesCase {
    const char* name;
    std::vector<ShapeValues> shapes;
    Sizes sizes;
};

// For 38w 4, 38W 6, 38w 5 the maps hold 38w with minimum 4 and sum 9, and 38W with 6 and 6; the
// total is 15 for one distinct size. The limit of a million is inclusive: M with 1000000 keeps its
// minimum, S with 1000001 and 2000000 has none, yet its 3000001 pieces stay in the sums.
TEST(ProductionDocument, SizesPairsAndPieces) {
    const SizesCase cases[] = {
        {"no shapes", {}, {0, 0, {}, {}}},
        {"one shape gives its pieces as pairs",
         {{"38", "12"}},
         {1, 12, {{"38", 12}}, {{"38", 12}}}},
        {"the smaller count of a size, whichever comes first",
         {{"38", "10"}, {"38", "12"}, {"38", "11"}},
         {1, 33, {{"38", 10}}, {{"38", 33}}}},
        {"sizes that differ in case count once but stay apart",
         {{"38w", "4"}, {"38W", "6"}, {"38w", "5"}},
         {1, 15, {{"38W", 6}, {"38w", 4}}, {{"38W", 6}, {"38w", 9}}}},
        {"accented sizes differ in case too",
         {{"è", "1"}, {"È", "2"}},
         {1, 3, {{"È", 2}, {"è", 1}}, {{"È", 2}, {"è", 1}}}},
        {"above a million a size has no pairs",
         {{"S", "1000001"}, {"S", "2000000"}, {"M", "1000000"}},
         {2, 4000001, {{"M", 1000000}}, {{"S", 3000001}, {"M", 1000000}}}},
        {"a count below a million after one above it",
         {{"S", "1500000"}, {"S", "7"}},
         {1, 1500007, {{"S", 7}}, {{"S", 1500007}}}},
        {"line breaks and tabs go, spaces stay",
         {{"\r\n\t38 1/2\r\n", "\r\n 4\r\n"}, {"38 1/2", "6"}},
         {1, 10, {{"38 1/2", 4}}, {{"38 1/2", 10}}}},
        {"an empty size is a size", {{"", "3"}}, {1, 3, {{"", 3}}, {{"", 3}}}},
        {"negative counts are taken as written",
         {{"38", "-2"}},
         {1, -2, {{"38", -2}}, {{"38", -2}}}},
    };
    xml::Document document;
    for (const auto& c : cases) {
        const auto cut = readCutDocument(document, cutDocument("1700000000", c.shapes));
        ASSERT_TRUE(cut) << c.name;
        expectSizes(*cut, c.sizes, c.name);
    }
}

// The name is what follows the last backslash, or the drive colon when there is none; a forward
// slash does not separate. Models that leave nothing are passed over: in the fifth case the folder
// and the empty text are skipped, A100.mdl is taken and B200.mdl no longer matters. If no model
// names a file, the article is empty and the reading still succeeds.
TEST(ProductionDocument, TheArticleIsTheFirstModelThatNamesAFile) {
    struct Case {
        std::vector<std::string> models;
        std::string article;
    };
    const Case cases[] = {
        {{"C:\\Modelli\\A100.mdl"}, "A100.mdl"},
        {{"A100.mdl"}, "A100.mdl"},
        {{"C:A100.mdl"}, "A100.mdl"},
        {{"\\\\server\\modelli\\B7.MDL", "C:\\A100.mdl"}, "B7.MDL"},
        {{"C:\\Modelli\\", "", "C:\\Modelli\\A100.mdl", "C:\\B200.mdl"}, "A100.mdl"},
        {{"C:\\Modelli\\"}, ""},
        {{"/srv/modelli/A100.mdl"}, "/srv/modelli/A100.mdl"},
        {{"E:\\Модели\\Сапог 鞋.mdl"}, "Сапог 鞋.mdl"},
    };
    xml::Document document;
    for (const auto& c : cases) {
        std::vector<ShapeValues> shapes;
        for (const auto& model : c.models) {
            // The count has to be a valid number even though only the model matters, since an
            // unreadable count stops the whole reading.
            shapes.push_back({"38", "1", model});
        }
        const auto cut = readCutDocument(document, cutDocument("1", shapes));
        ASSERT_TRUE(cut) << c.article;
        // front() requires at least one model in every case.
        EXPECT_EQ(cut->article, c.article) << c.models.front();
    }
}

// Size 40 sits one level too deep inside Shapes, and size 41 is in a lower-case shape, which is a
// different element name. Only 42 is left, and without a ShapeModel the article is empty.
TEST(ProductionDocument, OnlyShapesDirectlyUnderProductionDataCount) {
    xml::Document document;
    const auto cut = readCutDocument(
        document,
        "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><LayId>5</LayId>"
        "<Shapes><Shape><Size>40</Size><PiecesProduced>9</PiecesProduced></Shape></Shapes>"
        "<shape><Size>41</Size><PiecesProduced>9</PiecesProduced></shape>"
        "<Shape><Size>42</Size><PiecesProduced>2</PiecesProduced></Shape>"
        "</ProductionData></ATOM_Cutting_OEE>");
    ASSERT_TRUE(cut);
    // The outer parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(cut->minimumPieces, (std::map<std::string, std::int32_t>{{"42", 2}}));
    EXPECT_EQ(cut->article, "");
}

// In the first text the characters documentKind looks for stand inside an XML comment, so the
// parsed tree has no such element; in the second, ProductionData is a level too deep. The last
// document shows that the root's name is not checked and that a missing LayId reads as empty text.
TEST(ProductionDocument, WithoutProductionDataThereIsNothingToRead) {
    xml::Document document;
    const std::string cases[] = {
        "<ATOM_Cutting_OEE><Other/></ATOM_Cutting_OEE><!-- <ATOM_Cutting_OEE><ProductionData>"
        "<Cut>true -->",
        "<Root><Data><ProductionData/></Data></Root>",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(readCutDocument(document, text)) << text;
        EXPECT_FALSE(readTimeDocument(document, text)) << text;
    }
    // ProductionData need not be the first child.
    const auto time = readTimeDocument(
        document, "<Root><Header/><ProductionData><CutTime>7</CutTime></ProductionData></Root>");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->layId, "");
    EXPECT_EQ(time->cutTime, "7");
}

// The time stays text and is not converted. Line breaks and tabs are dropped but spaces are kept,
// so the second document gives 17 for the lay and a 9 with a space on either side.
TEST(ProductionDocument, ATimeDocumentGivesItsLayAndTime) {
    xml::Document document;
    const auto time = readTimeDocument(document, test::zurnoFixture("time-a100.xml"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->layId, "1700000000");
    EXPECT_EQ(time->cutTime, "95");
    const auto untidy = readTimeDocument(document, test::timeDocument("\r\n17\t", "\r\n 9 "));
    ASSERT_TRUE(untidy);
    EXPECT_EQ(untidy->layId, "17");
    EXPECT_EQ(untidy->cutTime, " 9 ");
}

// A missing count is refused as empty text rather than taken as 0, and 2147483648 is one more than
// 32 signed bits hold. Text followed by a CDATA section is refused too, because the element then
// has two child nodes.
TEST(ProductionDocument, ADocumentThatCannotBeReadStopsWithTheReason) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // The offset 58 of the last case is in the closing tag: 18 + 16 characters for the two opening
    // tags, 15 for Cut and 7 for Shape make 56, and two more pass the opening of the end tag.
    const Case cases[] = {
        {"pieces not a number", cutDocument("1", {{"38", "12a"}}),
         "'12a' is not a valid integer value"},
        {"pieces missing",
         "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><Shape><Size>38</Size></Shape>"
         "</ProductionData></ATOM_Cutting_OEE>",
         "'' is not a valid integer value"},
        {"pieces beyond 32 bits", cutDocument("1", {{"38", "2147483648"}}),
         "'2147483648' is not a valid integer value"},
        {"a size holding an element", cutDocument("1", {{"<b>38</b>", "1"}}),
         "The element <Size> does not hold text only"},
        {"a shape name holding an element",
         cutDocument("1", {{"38", "1", "A.mdl", "<i>Tomaia</i>"}}),
         "The element <ShapeName> does not hold text only"},
        {"a model holding two nodes", cutDocument("1", {{"38", "1", "A<![CDATA[.mdl]]>"}}),
         "The element <ShapeModel> does not hold text only"},
        {"not well-formed",
         "<ATOM_Cutting_OEE><ProductionData><Cut>true</Cut><Shape></ProductionData>",
         "XML parse error at offset 58: Start-end tags mismatch"},
    };
    xml::Document document;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = test::messageOf([&] { readCutDocument(document, c.text); });
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        if (c.message.rfind("XML parse error", 0) == 0) {
            test::expectParseError(message, c.message);
        } else {
            EXPECT_EQ(message, c.message);
        }
    }
}

}  // namespace
}  // namespace corvane::jobs
