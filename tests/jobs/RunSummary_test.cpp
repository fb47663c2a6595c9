/*
 * Compares the whole text of a RunSummary, so wording, order of lines and line ends are all fixed
 * here. The first test records transfers, counts and notes and reads them back in one report; the
 * second varies only what decides the final line. That line follows a precedence: a stop outweighs
 * an error, an error outweighs a result, and with none of them no job ran.
 */
#include "jobs/RunSummary.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(RunSummary, ListsTransfersCountsAndNotesBeforeTheResult) {
    RunSummary summary;
    summary.setJob("configured transfers");
    summary.addTransfer({"Clienti", "CLIENTI", 3, 1, 2, 0.126, ""});
    // An empty first name leaves out the arrow, and a non-empty error turns the line into a
    // failure with nothing added. The error's own words do not appear in the line.
    summary.addTransfer({"", "OEE_PRODUCTION_DATA", 4, 0, 0, 2, "table unknown"});
    summary.addTransfer({"Articoli", "ARTICOLI", 0, 0, 0, 0, "", true});
    summary.addCount("documents read", 2);
    summary.addCount("production rows written", 5);
    // A repeated name adds to its first entry, 2 + 3 = 5, which keeps its place ahead of the rows
    // written.
    summary.addCount("documents read", 3);
    summary.addNote("Nothing else to say.");
    summary.setResult(true);

    EXPECT_EQ(summary.text(),
              "Run summary: configured transfers\n"
              "  Clienti -> CLIENTI: 3 read, 1 added, 2 skipped as already present, 0.13 s\n"
              "  OEE_PRODUCTION_DATA: failed after 4 read, nothing added, 2.00 s\n"
              "  Articoli -> ARTICOLI: not run\n"
              "  documents read: 5\n"
              "  production rows written: 5\n"
              "  Nothing else to say.\n"
              "Result: succeeded\n");
}

struct ResultCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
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
        // A server's message of several lines is one line here; the first reason stays.
        {"first of two errors, of several lines",
         [](RunSummary& s) {
             // Each line end, whether a line feed alone or with a carriage return, becomes one
             // space.
             s.setError("Dynamic SQL Error\n-SQL error code = -303\r\n-expected length 20");
             s.setError("a later failure");
             s.setResult(false);
         },
         "Run summary\nResult: failed: Dynamic SQL Error -SQL error code = -303 -expected "
         "length 20\n"},
        // Shown already where the summary goes: not said twice.
        {"error shown above",
         [](RunSummary& s) {
             s.setError("table unknown");
             // Replaces the error's text in the final line; the run still counts as failed.
             s.setErrorShown();
         },
         "Run summary\nResult: failed (the error above)\n"},
        // A stop outweighs what it caused, and is said where the run ended.
        {"stopped",
         [](RunSummary& s) {
             s.setError("operation was cancelled");
             s.setStopped("Run stopped by signal SIGTERM");
             s.setResult(false);
         },
         "Run summary\nResult: stopped\n"},
    };
    for (const auto& row : cases) {
        // Each row needs a new summary, since the first error is kept and would carry over into
        // later rows.
        RunSummary summary;
        row.record(summary);
        EXPECT_EQ(summary.text(), row.text) << row.name;
    }
}

}  // namespace
}  // namespace corvane::test
