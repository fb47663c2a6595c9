// The archive objects of the jobs as create-tables makes them, and the destination tables of the
// configured transfers made from their source queries' columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/Transactions.h"
#include "jobs/ChiavePrimaria.h"
#include "jobs/CreaOggetti.h"
#include "jobs/ImportQuilvan1.h"
#include "jobs/ImportZurno1.h"
#include "jobs/JobStatements.h"
#include "jobs/JobTables.h"
#include "jobs/TabellaDaQuery.h"
#include "jobs/ZurnoCentriCosto.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Error.h"
#include "support/ArchiveFixture.h"
#include "support/ErrorOf.h"

namespace corvane::test {
namespace {

using source::Field;
using source::FieldType;

// Makes the objects of a job in the test's archive and asks the server how it would run a
// statement. The plan tests call create first, because a statement only prepares once its tables
// exist.
class JobTables : public ArchiveFixture {
protected:
    // Each object's line as create-tables prints it.
    std::vector<std::string> create(const std::string& job) {
        // The job must be one that findJobTables knows, as the result is dereferenced unchecked. A
        // line ends in "created", "there", or "there as NAME" when the object was found under
        // another name.
        std::vector<std::string> lines;
        jobs::creaOggettiMancanti(
            database(), jobs::findJobTables(job)->objects, [&](const jobs::ObjectOutcome& outcome) {
                lines.push_back(outcome.what + ": " + (outcome.created ? "created" : "there") +
                                (outcome.foundAs.empty() ? "" : " as " + outcome.foundAs));
            });
        return lines;
    }

    // The statement is prepared but never executed, so asking for the plan of an UPDATE changes no
    // row. An SQL error surfaces here as an exception, which the preparing test relies on.
    std::string planOf(const std::string& sql) {
        fb::Transaction transaction = NuovaTransazione(&database(), 0);
        fb::Statement statement(database(), transaction);
        // Inside an EXECUTE BLOCK a :NAME is the block's own variable; its values are '?'.
        statement.prepare(sql, sql.rfind("EXECUTE BLOCK", 0) == 0
                                   ? fb::ParameterMarks::MARKERS_ONLY
                                   : fb::ParameterMarks::NAMES_OR_MARKERS);
        return statement.plan();
    }
};

TEST_F(JobTables, EveryJobsObjectsAreMadeOnceAndTheirStatementsPrepare) {
    for (const auto& job : jobs::jobTables()) {
        SCOPED_TRACE(std::string(job.job));
        // The first pass checks only the number of lines, one per object. Jobs share tables such
        // as OEE_LB_PRODUZIONI, so an object may already be there from an earlier job; only the
        // second pass can demand that nothing is created.
        const auto first = create(std::string(job.job));
        EXPECT_EQ(first.size(), job.objects.size());
        for (const auto& line : create(std::string(job.job))) {
            EXPECT_EQ(line.find(": created"), std::string::npos) << line;
        }
    }
    // Runs after the loop, when the tables of every job exist; before it, preparing would fail on
    // unknown tables.
    for (const auto& statements :
         {jobs::statementsImportZurno1(0, 1), jobs::statementsImportZurno1AutoID(1),
          jobs::statementsZurnoCentriCosto(1), jobs::statementsImportQuilvan1()}) {
        for (const auto& sql : statements.archive) {
            EXPECT_NO_THROW(planOf(sql)) << sql;
        }
    }
}

// On tables made here, the statements that look rows up read an index, never the whole table:
// the cost-centre guard above all, which otherwise reads every production row once per total.
TEST_F(JobTables, TheJobsLookupsReadIndexes) {
    // All three jobs' objects are needed: the lookups below touch tables of more than one job, and
    // the index on ARTICOLO or GIORNO has to exist before the plan is asked for.
    create("ImportZurno1");
    create("ZurnoCentriCosto");
    create("ImportQuilvan1");
    const auto guard = jobs::statementsZurnoCentriCosto(500).archive;
    std::string guardText;
    for (const auto& sql : guard) {
        // The guard is recognised by its EXISTS. The assertion after the loop stops the test if no
        // statement has one, rather than preparing an empty text.
        if (sql.find("EXISTS") != std::string::npos) {
            guardText = sql;
        }
    }
    ASSERT_FALSE(guardText.empty());
    const std::string plan = planOf(guardText);
    // Only the stream with alias P, the production rows, is barred from a full read here; the
    // guard's other streams may still be read in natural order.
    EXPECT_EQ(plan.find("P NATURAL"), std::string::npos) << plan;
    EXPECT_NE(plan.find("IX_OEE_LB_PRODUZIONI_ARTICOLO"), std::string::npos) << plan;
    EXPECT_NE(plan.find("IX_OEE_LB_PRODUZIONI_GIORNO"), std::string::npos) << plan;

    // These lookups are held to more than the guard: their whole plan must name an index and
    // contain no NATURAL at all.
    for (const std::string sql :
         {"UPDATE OEE_LB_PRODUZIONI SET TOTALE_TEMPO = 1 WHERE LAY_ID = '1' AND ID_MACCHINA = 1",
          "SELECT COALESCE(COUNT(*),0) TOT FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = 1 AND ID "
          "> 5",
          "SELECT COUNT(*) FROM WAYDATI2 WHERE DESCRIZIONE1 = 'C' AND DESCRIZIONE3 = 'A'",
          "SELECT DESCRIZIONE2 FROM WAYDATI1 WHERE DESCRIZIONE1 = 'A'"}) {
        const std::string lookup = planOf(sql);
        EXPECT_NE(lookup.find("INDEX"), std::string::npos) << sql << "\n" << lookup;
        EXPECT_EQ(lookup.find("NATURAL"), std::string::npos) << sql << "\n" << lookup;
    }
}

// A table made without the indexes (as sites made theirs) gets them; an index the site made on
// the same columns under its own name counts as there.
TEST_F(JobTables, AnExistingTableGetsTheIndexesItLacks) {
    // The site's index has a third column, ARTICOLO, after the two wanted ones. It still counts,
    // since an index on (ID_MACCHINA, LAY_ID, ARTICOLO) also serves a lookup on its leading
    // ID_MACCHINA and LAY_ID.
    archive(std::vector<std::string>{
        "CREATE TABLE OEE_LB_PRODUZIONI (ID INTEGER, ID_MACCHINA INTEGER, IDOEE VARCHAR(20), "
        "LAY_ID VARCHAR(20), ARTICOLO VARCHAR(30), TOTALE_TAGLIE INTEGER, TOTALE_PAIA "
        "INTEGER, TOTALE_PEZZI INTEGER, TOTALE_TEMPO INTEGER, RIF_DATA_ORA_INIZIO TIMESTAMP, "
        "RIF_DATA_ORA_FINE TIMESTAMP)",
        "CREATE INDEX SITO_LAY ON OEE_LB_PRODUZIONI (ID_MACCHINA, LAY_ID, ARTICOLO)"});
    const auto lines = create("ImportZurno1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "table OEE_LB_PRODUZIONI: there"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "index IX_OEE_LB_PRODUZIONI_LAY on OEE_LB_PRODUZIONI (ID_MACCHINA, "
                        "LAY_ID): there as SITO_LAY"),
              lines.end());
    // The second job wants an index on ID, which neither the site nor the first job made, so on
    // the same table this one is created.
    const auto totals = create("ZurnoCentriCosto");
    EXPECT_NE(std::find(totals.begin(), totals.end(),
                        "index IX_OEE_LB_PRODUZIONI_ID on OEE_LB_PRODUZIONI (ID): created"),
              totals.end());
}

// The defaults describe a nullable column without size or scale, so a row states only what its
// type depends on.
Field field(const std::string& name, FieldType type, std::size_t size = 0, short scale = 0,
            bool nullable = true) {
    Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.scale = scale;
    f.nullable = nullable;
    return f;
}

TEST(TabellaDaQuery, ColumnsFollowTheSourcesDescriptions) {
    struct Row {
        Field field;
        std::string type;
    };
    // A wide string stays a VARCHAR up to 8191 characters: at four bytes each that is 32764 bytes,
    // within Firebird's limit of 32765, while 8192 would need 32768. Size 0 also becomes a BLOB. A
    // decimal of 38 digits exceeds the 18 of NUMERIC here and turns into DOUBLE PRECISION, and
    // WORD needs INTEGER because its upper half doesn't fit a SMALLINT.
    const std::vector<Row> rows = {
        {field("a", FieldType::STRING, 40), "VARCHAR(40)"},
        {field("a", FieldType::WIDE_STRING, 8191), "VARCHAR(8191)"},
        {field("a", FieldType::WIDE_STRING, 8192), "BLOB SUB_TYPE TEXT"},
        {field("a", FieldType::STRING, 0), "BLOB SUB_TYPE TEXT"},
        {field("a", FieldType::WIDE_MEMO, 100), "BLOB SUB_TYPE TEXT"},
        {field("a", FieldType::SMALL_INT), "SMALLINT"},
        {field("a", FieldType::WORD), "INTEGER"},
        {field("a", FieldType::INTEGER), "INTEGER"},
        {field("a", FieldType::BOOLEAN), "SMALLINT"},
        {field("a", FieldType::FLOAT), "DOUBLE PRECISION"},
        {field("a", FieldType::CURRENCY), "NUMERIC(18,4)"},
        {field("a", FieldType::BCD, 12, 2), "NUMERIC(12,2)"},
        {field("a", FieldType::FMT_BCD, 38, 6), "DOUBLE PRECISION"},
        {field("a", FieldType::DATE), "DATE"},
        {field("a", FieldType::DATE_TIME), "TIMESTAMP"},
        {field("a", FieldType::TIME_STAMP), "TIMESTAMP"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(jobs::tipoColonna(row.field), row.type)
            << source::fieldTypeName(row.field.type) << " " << row.field.size;
    }
    // Names are upper-cased in their ASCII letters only, so "città" becomes "CITTà" and is
    // delimited; a quote inside a name is doubled. A key column turns NOT NULL even if the source
    // calls it nullable, as with città, because a primary key admits no NULL.
    EXPECT_EQ(jobs::tabellaDaQuery("Clienti",
                                   {field("codice", FieldType::INTEGER, 0, 0, false),
                                    field("città", FieldType::STRING, 30),
                                    field("Nota \"x\"", FieldType::WIDE_MEMO)},
                                   {"CODICE", "città"}),
              "CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL, \"CITTà\" VARCHAR(30) NOT NULL, "
              "\"NOTA \"\"X\"\"\" BLOB SUB_TYPE TEXT, PRIMARY KEY (CODICE, \"CITTà\"))");
}

// Each refusal names the column at fault. MEMO is refused although WIDE_MEMO above maps to a BLOB,
// and Nome and NOME collide because both are upper-cased to the same archive name.
TEST(TabellaDaQuery, WhatTheCopierRefusesIsRefusedByName) {
    EXPECT_EQ(
        messageOf<Error>([] { jobs::tabellaDaQuery("T", {field("NOTE", FieldType::MEMO)}, {}); }),
        "Formato campo sconosciuto NOTE Memo: the copier takes no value of this type");
    EXPECT_EQ(messageOf<Error>(
                  [] { jobs::tabellaDaQuery("T", {field("A", FieldType::INTEGER)}, {"B"}); }),
              "ChiavePrimaria names B, which is not a column of the query");
    EXPECT_EQ(messageOf<Error>([] {
                  jobs::tabellaDaQuery(
                      "T",
                      {field("Nome", FieldType::STRING, 9), field("NOME", FieldType::STRING, 9)},
                      {});
              }),
              "the query gives the column NOME twice (as Nome and as NOME); give one of them "
              "another name with AS");
}

TEST(ChiavePrimaria, CommaSeparatedNamesWithoutBlanksOrEmpties) {
    // Blanks are trimmed around each name and the empty entry between the two commas is dropped;
    // the case stays as written, so "b" remains "b".
    EXPECT_EQ(jobs::nomiSeparati(" A, b ,,C "), (std::vector<std::string>{"A", "b", "C"}));
    EXPECT_TRUE(jobs::nomiSeparati("").empty());
}

}  // namespace
}  // namespace corvane::test
