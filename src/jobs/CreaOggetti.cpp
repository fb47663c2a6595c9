/*
 * Goes through a list of archive objects, looks each one up and runs the DDL of those that are
 * absent. Each creation is committed before the next object is looked up, so a list stopped by an
 * error keeps what it had made, and a new run finds those objects there. An index counts as there
 * under its own name, or when another active index of the table starts with the same columns.
 */
#include "jobs/CreaOggetti.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "archive/Transactions.h"
#include "jobs/ChiavePrimaria.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

namespace {

// The catalogue's names are CHAR columns: blanks fill them to their width.
std::string nomeCatalogo(const std::string& text) {
    return std::string(rtl::trimmed(text, " "));
}

// True when the catalogue `tabella` holds a row whose `colonna` is `name`.
bool nelCatalogo(fb::Database& archive, const char* tabella, const char* colonna,
                 const std::string& name) {
    fb::Transaction transaction = NuovaTransazioneLettura(&archive);
    fb::Statement query(archive, transaction);
    // tabella and colonna become part of the SQL text, so they must be fixed catalogue names; only
    // the name is bound. The comparison ignores the blanks that fill a CHAR column, and the cast
    // gives the parameter a width of its own instead of the column's.
    query.prepare("SELECT 1 FROM " + std::string(tabella) + " WHERE " + colonna +
                  " = CAST(:NOME AS VARCHAR(255))");
    query.setText("NOME", name);
    query.execute();
    return query.fetch();
}

bool esisteIndice(fb::Database& archive, const std::string& name) {
    return nelCatalogo(archive, "RDB$INDICES", "RDB$INDEX_NAME", name);
}

std::string descrizione(const ArchiveObject& object) {
    switch (object.kind) {
        case ArchiveObject::Kind::TABLE:
            return "table " + std::string(object.name);
        case ArchiveObject::Kind::GENERATOR:
            return "generator " + std::string(object.name);
        case ArchiveObject::Kind::INDEX:
            break;
    }
    // An index without a column list is shown as "(start day)"; creaOggettiMancanti() then looks
    // for it by name only.
    return "index " + std::string(object.name) + " on " + std::string(object.table) +
           (object.columns.empty() ? std::string(" (start day)")
                                   : " (" + std::string(object.columns) + ")");
}

}  // namespace

void eseguiDdl(fb::Database& archive, const std::string& ddl) {
    fb::Transaction transaction = NuovaTransazione(&archive, opzioniPredefinite);
    fb::Statement statement(archive, transaction);
    statement.prepare(ddl, fb::ParameterMarks::MARKERS_ONLY);
    statement.execute();
    // Reached only when the statement succeeded; an error from the server passes to the caller
    // before anything is committed.
    transaction.commit();
}

bool esisteGeneratore(fb::Database& archive, const std::string& name) {
    return nelCatalogo(archive, "RDB$GENERATORS", "RDB$GENERATOR_NAME", name);
}

// Reads the segments of the table's indexes in one pass, collects the columns of one index until
// the name changes, then tests them. Asked for "A, B", it accepts an index on A, B, C but not one
// on B, A. The first match by index name is returned.
std::string indiceSuColonne(fb::Database& archive, const std::string& table,
                            const std::string& columns, IndexOrder order) {
    const std::vector<std::string> cercate = nomiSeparati(columns);
    fb::Transaction transaction = NuovaTransazioneLettura(&archive);
    fb::Statement query(archive, transaction);
    // The ordering keeps the segments of an index together and in position, which the grouping
    // below depends on. A null inactive flag counts as active, and index type 1 is a descending
    // index.
    query.prepare(
        "SELECT I.RDB$INDEX_NAME AS INDICE, S.RDB$FIELD_NAME AS COLONNA FROM RDB$INDICES I "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = CAST(:TABELLA AS VARCHAR(255)) "
        "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 " +
        std::string(order == IndexOrder::DESCENDING ? "AND I.RDB$INDEX_TYPE = 1 " : "") +
        "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
    query.setText("TABELLA", table);
    query.execute();
    std::string indice;
    std::vector<std::string> segmenti;
    // The size is compared first because std::equal reads as many segments as there are wanted
    // columns. An empty name means that no index has been read yet.
    const auto comincia = [&] {
        return !indice.empty() && segmenti.size() >= cercate.size() &&
               std::equal(cercate.begin(), cercate.end(), segmenti.begin());
    };
    while (query.fetch()) {
        const std::string nome = nomeCatalogo(query.asString("INDICE"));
        if (nome != indice) {
            if (comincia()) {
                return indice;
            }
            indice = nome;
            segmenti.clear();
        }
        segmenti.push_back(nomeCatalogo(query.asString("COLONNA")));
    }
    // No change of name follows the last index, so it is tested here.
    return comincia() ? indice : std::string();
}

void creaOggettiMancanti(fb::Database& archive, std::span<const ArchiveObject> objects,
                         const std::function<void(const ObjectOutcome&)>& report) {
    // The order of the list matters: an index must come after the table it is made on.
    for (const ArchiveObject& object : objects) {
        ObjectOutcome outcome;
        outcome.what = descrizione(object);
        const std::string name(object.name);
        bool there = false;
        switch (object.kind) {
            case ArchiveObject::Kind::TABLE:
                there = EsisteTabella(archive, name);
                break;
            case ArchiveObject::Kind::GENERATOR:
                there = esisteGeneratore(archive, name);
                break;
            case ArchiveObject::Kind::INDEX:
                there = esisteIndice(archive, name);
                if (!there && !object.columns.empty()) {
                    // No order is passed, so an ascending or a descending index serves equally.
                    // The search by columns runs only when the name is not found.
                    outcome.foundAs = indiceSuColonne(archive, std::string(object.table),
                                                      std::string(object.columns));
                    there = !outcome.foundAs.empty();
                }
                break;
        }
        if (!there) {
            // Only a failed creation gets the object's name put before the message; an error from
            // the lookups above passes on unchanged.
            try {
                eseguiDdl(archive, std::string(object.ddl));
            } catch (const std::exception& error) {
                throw Error(outcome.what + " could not be created: " + error.what());
            }
            outcome.created = true;
        }
        // Called after the commit, so an object reported as created is already in the archive; one
        // whose creation failed is not reported.
        report(outcome);
    }
}

}  // namespace corvane::jobs
