#include "jobs/RunSummary.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(RunSummary, ListsTransfersCountsAndNotesBeforeTheResult) {
    RunSummary summary;
    summary.setJob("configured transfers");
    summary.addTransfer({"Clienti", "CLIENTI", 3, 1, 2, 0.126, ""});
    summary.addTransfer({"", "OEE_PRODUCTION_DATA", 4, 0, 0, 2, "table unknown"});
    summary.addCount("documents read", 2);
    summary.addCount("production rows written", 5);
    summary.addCount("documents read", 3);
    summary.addNote("Nothing else to say.");
    summary.setResult(true);

    EXPECT_EQ(summary.text(),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 3 read, 1 added, 2 skipped as already present, 0.13 s\n"
              "  OEE_PRODUCTION_DATA: failed after 2.00 s: table unknown\n"
              "  documents read: 5\n"
              "  production rows written: 5\n"
              "  Nothing else to say.\n"
              "Result: succeeded\n");
}

struct ResultCase {
    const char* name;
    void (*record)(RunSummary&);
    const char* text;
};

TEST(RunSummary, SaysHowTheRunEnded) {
    const ResultCase cases[] = {
        {"start-up stopped", [](RunSummary&) {}, "Run summary\nResult: no job ran\n"},
        {"job returned false", [](RunSummary& s) { s.setResult(false); },
         "Run summary\nResult: failed\n"},
        {"error left the job",
         [](RunSummary& s) {
             s.setJob("-ImportQuilvan1");
             s.setError("lost connection");
         },
         "Run summary: -ImportQuilvan1\nResult: failed: lost connection\n"},
        // The job had finished when its error came: the error is what ended the run.
        {"error after a result",
         [](RunSummary& s) {
             s.setResult(true);
             s.setError("commit failed");
         },
         "Run summary\nResult: failed: commit failed\n"},
    };
    for (const auto& row : cases) {
        RunSummary summary;
        row.record(summary);
        EXPECT_EQ(summary.text(), row.text) << row.name;
    }
}

}  // namespace
}  // namespace corvane::test
