/*
 * Holds the whole help text of the settings tool as one literal, with no logic of its own. What it
 * promises is carried out elsewhere, so a change to a command, an option, a default or an exit
 * status has to be repeated here by hand. The statuses listed at its end are the values of
 * exitDone, exitFailed and exitUsage in admin/SettingsTool.h. The tool's name is typed out in each
 * place too, so changing programName alone would leave the old name in the help.
 */
#include "admin/Usage.h"

namespace corvane::admin {

// Builds a new string on each call from fixed text: no parameter file or database is consulted, so
// the help can be had where no site exists yet. The text ends with its own line break, and a
// caller that adds another prints an empty line after it.
std::string usageText() {
    // In a raw literal, quotes and line breaks stand as typed, and the indentation is what the
    // user sees. The text starts right after the opening parenthesis, which keeps an empty first
    // line out. A closing parenthesis directly followed by a double quote would end the literal
    // early, so wording such as a quoted phrase in parentheses must avoid that pair.
    return R"(Usage: corvane-settings [options] <command> [arguments]

Looks after what Corvane's settings service keeps: the users and companies of the user database,
the per-user settings text (the "Archivio" setting that points a user at an archive database),
and the TABX values and generators of that archive. It reads ParametriCorvane.ini beside this
executable (or in the folder of --site), as corvane does: section CONFIG locates the user
database, and its keys Utente and Ditta name the configured user and company.

Options, before the command:
  --site DIR                      the folder of ParametriCorvane.ini; a relative DIR is taken
                                  from the working folder
  --version                       print the version and end

Commands:
  init <archive> [--replace]      make a new site ready from its parameter file: the user
                                  database, its table UTENTI and the configured user's row, the
                                  "Archivio" setting (set to <archive>) and the archive, each
                                  created when missing; one line each, "created" or "already
                                  there"; an "Archivio" naming another archive is left as it is
                                  (status 1) unless --replace
  create-tables [<job>...]        in the archive, what the jobs ImportZurno1, ZurnoCentriCosto,
                                  ImportQuilvan1 and TABX use: tables, generators and indexes;
                                  without a job, the missing destination table of every
                                  transfer section, made from its Query's columns with the key
                                  ChiavePrimaria names
  login <name>                    check a user's name and password; the password is one line
                                  read from standard input, or asked without echo on a terminal;
                                  prints the user's Id, Nome and Ditta
  companies <user>                list the active companies of user number <user>, one a line
  set-company <user> <company>    record <company> as the current company of user <user>
  get-setting <key> [--user <n>] [--company <name>]
                                  print a key of a user's settings text; the configured user
                                  and company unless given
  set-setting <key> <value>       write a key of the configured user's settings text, in the
                                  configured company's section; the value cannot hold a line
                                  break nor begin or end with a blank
  get-tabx <name> [--user <n>]    print a TABX value of user <n>, or the value of all users when
                                  <n> is 0 or less (the default)
  set-tabx <name> <value> [--user <n>]
                                  write a TABX value of user <n>; with <n> 0 or less (the
                                  default) every row of that name is written, or a row of all
                                  users is added when there is none
  generator <name>                draw the next value of an archive generator and print it
  --help                          print this text (also -h and /?)

Example: a new site, then the archive of another user:
  corvane-settings init /srv/corvane/archivio.fdb
  corvane-settings create-tables ImportZurno1 ZurnoCentriCosto
  corvane-settings set-setting Archivio /srv/corvane/archivio.fdb
  corvane-settings get-setting Archivio --user 2

Exit status: 0 done; 1 failed, with the reason on standard error (a key, user or value that is
not there included); 2 usage error.
)";
}

}  // namespace corvane::admin
