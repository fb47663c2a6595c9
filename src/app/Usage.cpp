/*
 * Builds the help text as one string from fixed blocks and two parts taken from the program
 * itself: the switch lines, made from the job table, and the name of the default ODBC driver.
 * usageText joins them in reading order, and each block relies on how its neighbour ends or
 * begins. Nothing here prints; both public functions return text that already ends with a line
 * break.
 */
#include "app/Usage.h"

#include <cstddef>
#include <string_view>

#include "app/JobTable.h"
#include "platform/source/DefaultDriver.h"

namespace corvane {

namespace {

// The column where a line's explanation starts.
constexpr std::size_t explanationColumn = 37;

// Lays out one switch line: two spaces, the switch, padding up to the explanation, a line break.
// "-h, --help" takes 12 characters with its indent, so 24 spaces bring it to 36 and one more puts
// the explanation after 37 characters, level with those in the options block.
std::string usageLine(std::string_view what, std::string_view explanation) {
    std::string line = "  " + std::string(what);
    // resize cuts as well as pads: a switch with its parameters longer than 34 characters loses
    // its end here, so a longer row in the job table needs a larger explanationColumn, and the
    // options block spaced again by hand to match.
    line.resize(explanationColumn - 1, ' ');
    // The space added here is outside the padded width, so even a switch that fills its whole
    // column stays apart from its explanation.
    return line + " " + std::string(explanation) + "\n";
}

// The empty line at its end separates the introduction from the first switch line, which usageText
// puts straight after it.
constexpr const char* heading = R"(Usage: corvane [options] [switch [numbers]]

Runs one job, chosen by the first argument after the options, and ends by itself when the job
succeeds.

)";

// Starts with a line break, which leaves an empty line after the last switch, and stops in the
// middle of a line, after "(default ", where usageText inserts the driver's name.
// DBSORGENTE_DRIVER must therefore stay the last key of this block. The option columns are spaced
// by hand to the width usageLine gives the switches.
constexpr const char* options = R"(
Switches are case-sensitive. Any other first argument runs nothing and counts as a success.

Options, before the switch (any other word beginning with "--" there is a usage error, exit
status 2; after the switch every word is the switch's own):
  --headless                         no window even with a display
  --site DIR                         the folder of the parameter file (default: the program's
                                     folder); a relative DIR is taken from the working folder
  --version                          print the version and end
  --check                            do the start-up a run would do and check the job instead
                                     of running it, writing nothing anywhere (archive, source,
                                     user database, dati.ini, log) and creating no database;
                                     one line per check ("ok", "warn" or "FAIL", what, why),
                                     then the verdict. Exit status 0 when nothing failed, 1
                                     otherwise, 2 for a command line it does not understand
  --summary FILE, --summary=FILE     also write the run's summary to FILE when the run ends
                                     (succeeded, failed or stopped), replacing it whole; FILE
                                     ending in .json: JSON; in .prom: the metrics text format
                                     of a collector's textfile folder. Any other name is a usage
                                     error (exit status 2); a FILE that cannot be written makes
                                     the exit status 1
  --log FILE, --log=FILE             append the run's start, its memo lines and its summary
                                     to FILE, each line behind the local date and time
                                     (UTF-8); never replaced, never logCorvane.txt. A FILE that
                                     cannot be written is said on standard error and makes the
                                     exit status 1; the run's work stays

Parameter file: ParametriCorvane.ini, in the site folder.
  [CONFIG], the first section:
    Utente                user number (CODICE of the user's row in UTENTI)
    Ditta                 company in the user's settings (default query_esterno)
    PercorsoDatabase      path of the user database file
    Nome Server           host of the server holding the user database (empty: a local file)
    Lettera Disco Server  disk letter replacing PercorsoDatabase's first character there
    Alias                 database alias on that server, in place of the path
    DBSORGENTE_SERVER     source SQL Server
    DBSORGENTE_DB         source database
    DBSORGENTE_USER       source login
    DBSORGENTE_PWD        its password
    DBSORGENTE_DRIVER     ODBC driver of the source (default )";

// The switches: the configured transfers, one line per job of the table, the program's own.
std::string switches() {
    // The run without a switch has its line written here, ahead of the rows of the job table.
    std::string text = usageLine("(no switch)", "the configured transfers of the parameter file");
    // A row added to the job table appears in the help with no change here, in the table's own
    // order.
    for (const JobRow& job : jobTable()) {
        std::string what(job.name);
        // The separating space is added only when there are parameters, so a switch without them
        // is just its name.
        if (!job.parameters.empty()) {
            what += " " + std::string(job.parameters);
        }
        text += usageLine(what, job.description);
    }
    text += usageLine("-h, --help", "this text (also /?)");
    return text;
}

// Its first character closes the parenthesis that the options block left open before the driver's
// name. In both blocks a closing parenthesis directly followed by a double quote would end the raw
// string, so the text must not contain that pair. Limits and defaults such as 2,047 characters or
// 30 seconds are plain text here and do not follow the code that applies them.
constexpr const char* rest = R"()
    DBSORGENTE_DSN        ODBC data source (odbc.ini) in place of the driver; the values
                          above that it is given replace the data source's own
    DBSORGENTE_ATTRIBUTI  further attributes for the driver, NAME=VALUE separated by ';'
                          ("Port=1433;Encrypt=yes"; a value with ';' in braces: {a;b});
                          no password, which goes in DBSORGENTE_PWD only
    DBFIREBIRD_PWD        Firebird administrator password used when no other is given
    DBFIREBIRD_TIMEOUT    seconds a Firebird server may take to answer (default 30)
  Every further section is one transfer, run in file order:
    Query                 SQL run on the source, on one line of at most 2,047 characters;
                          its column names are the destination's column names
    TabellaDestinazione   archive table that receives the rows
    ChiavePrimaria        optional: the columns of the primary key that corvane-settings
                          create-tables gives the table it makes (ChiavePrimaria=CODICE, ANNO);
                          rows whose key the table holds are skipped
    Aggiorna              optional: 1 updates the rows whose key the table holds when a
                          value differs, and adds the others (Aggiorna=1)
    Incrementale          optional: a column of the table; the query reads only from the
                          table's largest value of it on, given as :ULTIMO
                          (Incrementale=ID with Query=SELECT ... WHERE ID >= :ULTIMO)
  A file that is not valid UTF-8 is read as Windows-1252.

With a display the window "Sincro" lists what the run did. Without one, memo lines go to
standard output; messages and, at the end, a summary of the run go to standard error.
Exit status: 0 when the job succeeded (an unknown switch included), 1 otherwise (a failed job
or start-up, an error, a stop), 2 for a command line it does not understand; the same on every
system, with or without a window.
)";

}  // namespace

std::string usageHint() {
    return "corvane --help lists the options, the switches and the parameter file's keys.\n";
}

std::string usageText() {
    // The order is fixed by the blocks: the driver's name has to fall between options and rest.
    // switches() returns a std::string, which makes the first + a concatenation; two of the
    // literal blocks side by side at the start would be two pointers and would not compile.
    return heading + switches() + options + source::defaultDriver + rest;
}

}  // namespace corvane
