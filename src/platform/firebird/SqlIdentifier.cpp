/*
 * Decides how a name from outside is matched to the Firebird catalogue and how it is then spelled
 * in SQL text. A name passes first through catalogueName or catalogueColumnName, which settle its
 * letter case, and the result through sqlIdentifier, which returns it bare or wrapped in double
 * quotes. That order matters, because sqlIdentifier keeps the case it is given and a quoted name
 * is matched exactly. isParameterName and isPlainIdentifier are yes-or-no tests for places where
 * quoting is not possible. The functions rest on isNameCharacter from the header and share no
 * state except the constant word list in isReservedWord.
 */
#include "platform/firebird/SqlIdentifier.h"

#include <functional>
#include <set>
#include <string>

#include "platform/rtl/TextCase.h"

namespace corvane::fb {

// Stops at the first character that is not a name character. "ORDER_NO$1" passes whole, while
// "UNIT PRICE" fails at the space. Position is not looked at, so "2ND" and "_X" are ordinary here;
// callers that need a leading letter test for it themselves.
bool isOrdinaryName(std::string_view name) {
    // The test runs byte by byte. In a multi-byte encoding such as UTF-8 each byte of an accented
    // letter lies outside the ASCII ranges, so "CITTà" is refused at the first byte of the "à"
    // without any decoding.
    for (char c : name) {
        if (!isNameCharacter(c)) {
            return false;
        }
    }
    // An empty name reaches this line because the loop has nothing to refuse. isParameterName and
    // isPlainIdentifier must not accept an empty name, so they check for it before relying on this
    // result.
    return true;
}

// The whole name decides, not each letter: "orders" and "Orders" both become "ORDERS", but "Unit
// Price" keeps its lower-case letters because the space makes it a name that can only exist
// delimited, where case counts. The result is a catalogue name and not yet SQL; it still has to go
// through sqlIdentifier before it is put into a statement.
std::string catalogueName(std::string_view name) {
    return isOrdinaryName(name) ? rtl::asciiUpper(name) : std::string(name);
}

// Differs from catalogueName in having no test for ordinary names: "Unit Price" becomes "UNIT
// PRICE" here and stays "Unit Price" there. Swapping the two functions would therefore look for a
// different column or table as soon as a name holds a space or an accented letter. Such a result
// still needs the quoting of sqlIdentifier.
std::string catalogueColumnName(std::string_view name) {
    return rtl::asciiUpper(name);
}

// The set is built on the first call and kept for the life of the program; C++ makes that first
// initialisation happen once even when several threads arrive together. Whole names are compared,
// so ORDER is found and ORDER_NO is not. A word added to the list must be written in upper case,
// as the lookup upper-cases its argument and would not match a lower-case entry.
bool isReservedWord(std::string_view name) {
    // The reserved words of Firebird 3: a name among them is read as the word, not the name.
    static const std::set<std::string, std::less<>> reserved = {"ADD",
                                                                "ADMIN",
                                                                "ALL",
                                                                "ALTER",
                                                                "AND",
                                                                "ANY",
                                                                "AS",
                                                                "AT",
                                                                "AVG",
                                                                "BEGIN",
                                                                "BETWEEN",
                                                                "BIGINT",
                                                                "BIT_LENGTH",
                                                                "BLOB",
                                                                "BOOLEAN",
                                                                "BOTH",
                                                                "BY",
                                                                "CASE",
                                                                "CAST",
                                                                "CHAR",
                                                                "CHAR_LENGTH",
                                                                "CHARACTER",
                                                                "CHARACTER_LENGTH",
                                                                "CHECK",
                                                                "CLOSE",
                                                                "COLLATE",
                                                                "COLUMN",
                                                                "COMMIT",
                                                                "CONNECT",
                                                                "CONSTRAINT",
                                                                "CORR",
                                                                "COUNT",
                                                                "COVAR_POP",
                                                                "COVAR_SAMP",
                                                                "CREATE",
                                                                "CROSS",
                                                                "CURRENT",
                                                                "CURRENT_CONNECTION",
                                                                "CURRENT_DATE",
                                                                "CURRENT_ROLE",
                                                                "CURRENT_TIME",
                                                                "CURRENT_TIMESTAMP",
                                                                "CURRENT_TRANSACTION",
                                                                "CURRENT_USER",
                                                                "CURSOR",
                                                                "DATE",
                                                                "DAY",
                                                                "DEC",
                                                                "DECIMAL",
                                                                "DECLARE",
                                                                "DEFAULT",
                                                                "DELETE",
                                                                "DELETING",
                                                                "DETERMINISTIC",
                                                                "DISCONNECT",
                                                                "DISTINCT",
                                                                "DOUBLE",
                                                                "DROP",
                                                                "ELSE",
                                                                "END",
                                                                "ESCAPE",
                                                                "EXECUTE",
                                                                "EXISTS",
                                                                "EXTERNAL",
                                                                "EXTRACT",
                                                                "FALSE",
                                                                "FETCH",
                                                                "FILTER",
                                                                "FLOAT",
                                                                "FOR",
                                                                "FOREIGN",
                                                                "FROM",
                                                                "FULL",
                                                                "FUNCTION",
                                                                "GDSCODE",
                                                                "GLOBAL",
                                                                "GRANT",
                                                                "GROUP",
                                                                "HAVING",
                                                                "HOUR",
                                                                "IN",
                                                                "INDEX",
                                                                "INNER",
                                                                "INSENSITIVE",
                                                                "INSERT",
                                                                "INSERTING",
                                                                "INT",
                                                                "INTEGER",
                                                                "INTO",
                                                                "IS",
                                                                "JOIN",
                                                                "LEADING",
                                                                "LEFT",
                                                                "LIKE",
                                                                "LONG",
                                                                "LOWER",
                                                                "MAX",
                                                                "MERGE",
                                                                "MIN",
                                                                "MINUTE",
                                                                "MONTH",
                                                                "NATIONAL",
                                                                "NATURAL",
                                                                "NCHAR",
                                                                "NO",
                                                                "NOT",
                                                                "NULL",
                                                                "NUMERIC",
                                                                "OCTET_LENGTH",
                                                                "OF",
                                                                "OFFSET",
                                                                "ON",
                                                                "ONLY",
                                                                "OPEN",
                                                                "OR",
                                                                "ORDER",
                                                                "OUTER",
                                                                "OVER",
                                                                "PARAMETER",
                                                                "PLAN",
                                                                "POSITION",
                                                                "POST_EVENT",
                                                                "PRECISION",
                                                                "PRIMARY",
                                                                "PROCEDURE",
                                                                "RDB$DB_KEY",
                                                                "RDB$RECORD_VERSION",
                                                                "REAL",
                                                                "RECORD_VERSION",
                                                                "RECREATE",
                                                                "RECURSIVE",
                                                                "REFERENCES",
                                                                "REGR_AVGX",
                                                                "REGR_AVGY",
                                                                "REGR_COUNT",
                                                                "REGR_INTERCEPT",
                                                                "REGR_R2",
                                                                "REGR_SLOPE",
                                                                "REGR_SXX",
                                                                "REGR_SXY",
                                                                "REGR_SYY",
                                                                "RELEASE",
                                                                "RETURN",
                                                                "RETURNING_VALUES",
                                                                "RETURNS",
                                                                "REVOKE",
                                                                "RIGHT",
                                                                "ROLLBACK",
                                                                "ROW",
                                                                "ROW_COUNT",
                                                                "ROWS",
                                                                "SAVEPOINT",
                                                                "SCROLL",
                                                                "SECOND",
                                                                "SELECT",
                                                                "SENSITIVE",
                                                                "SET",
                                                                "SIMILAR",
                                                                "SMALLINT",
                                                                "SOME",
                                                                "SQLCODE",
                                                                "SQLSTATE",
                                                                "START",
                                                                "STDDEV_POP",
                                                                "STDDEV_SAMP",
                                                                "SUM",
                                                                "TABLE",
                                                                "THEN",
                                                                "TIME",
                                                                "TIMESTAMP",
                                                                "TO",
                                                                "TRAILING",
                                                                "TRIGGER",
                                                                "TRIM",
                                                                "TRUE",
                                                                "UNION",
                                                                "UNIQUE",
                                                                "UNKNOWN",
                                                                "UPDATE",
                                                                "UPDATING",
                                                                "UPPER",
                                                                "USER",
                                                                "USING",
                                                                "VALUE",
                                                                "VALUES",
                                                                "VAR_POP",
                                                                "VAR_SAMP",
                                                                "VARCHAR",
                                                                "VARIABLE",
                                                                "VARYING",
                                                                "VIEW",
                                                                "WHEN",
                                                                "WHERE",
                                                                "WHILE",
                                                                "WITH",
                                                                "YEAR"};
    // Upper-casing the argument is what makes the test blind to case: "date" and "Date" are both
    // looked up as "DATE". The empty name is not in the set and gives false.
    return reserved.count(rtl::asciiUpper(name)) > 0;
}

// Expects a name already in catalogue form. Given "orders" it returns the name in quotes, which
// the server matches with a lower-case object and not with ORDERS. The result is SQL text and must
// not be passed in again: a name that already carries its quotes would have them doubled and be
// wrapped a second time, and so would name something else.
std::string sqlIdentifier(std::string_view name) {
    // The empty test comes first because front() may not be called on an empty view. After it each
    // condition removes one kind of name that cannot stand bare: "2ND" and "_X" fail on the first
    // character, "UNIT PRICE" on the space, "Total" because upper-casing changes it, and "DATE"
    // because it is reserved. "ORDER_NO" passes them all. The word lookup stands last, so it runs
    // only for names that passed the cheaper tests.
    const bool readBackAsWritten =
        name.empty() || (name.front() >= 'A' && name.front() <= 'Z' && isOrdinaryName(name) &&
                         rtl::asciiUpper(name) == name && !isReservedWord(name));
    // The empty name leaves here too. Letting it go on would produce a pair of quotes with nothing
    // between them instead of the missing name that the server is meant to report.
    if (readBackAsWritten) {
        return std::string(name);
    }
    std::string quoted;
    // Room for the name and its two delimiters. Inner quotes need one more character each, for
    // which the string grows by itself: A"B has 3 characters, reserves 5 and ends with 6.
    quoted.reserve(name.size() + 2);
    quoted += '"';
    // Bytes are copied unchanged and in order, so case, spaces and accented letters reach the
    // server exactly as the catalogue name holds them.
    for (char c : name) {
        // Inside a delimited name two quotes in a row stand for one, and a single quote ends the
        // name. The extra quote goes in ahead of the character itself, so A"B becomes "A""B".
        // Without the doubling the name would end after the A, and the remaining B" would be read
        // as part of the statement.
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Looser than isPlainIdentifier: a leading digit or underscore is accepted, and so is a reserved
// word, because the name follows a colon and is not read as an identifier. "1" and "DATE" pass;
// "UNIT-NO" does not, since a marker would end at the hyphen and leave only UNIT as the name.
bool isParameterName(std::string_view name) {
    return !name.empty() && isOrdinaryName(name);
}

// Tests the shape of the name and changes nothing. "GEN_ORDERS" and "gen_orders" pass, "_GEN" and
// "1GEN" fail on the first character, and "GEN-1" fails in isOrdinaryName. Letter case is not a
// reason to refuse, as the server upper-cases an undelimited name. Reserved words are the business
// of isReservedWord and are not looked up here.
bool isPlainIdentifier(std::string_view name) {
    // The emptiness check guards front() and also makes the empty name fail, which isOrdinaryName
    // alone would let through. The ranges are spelled out, so the answer does not depend on the
    // locale as it would with isalpha.
    const bool beginsWithLetter = !name.empty() && ((name.front() >= 'A' && name.front() <= 'Z') ||
                                                    (name.front() >= 'a' && name.front() <= 'z'));
    return beginsWithLetter && isOrdinaryName(name);
}

}  // namespace corvane::fb
