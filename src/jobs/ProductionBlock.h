#pragma once
/// A cut document's rows in one request to the archive: an EXECUTE BLOCK that inserts its size
/// rows and then its production row, in the order and with the values the single statements of
/// the interpretation give them. Every value is declared with the type of the column it goes to,
/// so that the server converts it before anything runs, as it does for a single statement: a
/// value it cannot convert fails the whole request, which then leaves nothing and moves no
/// generator. Each row takes its ID from its generator, as the single insert does, and is
/// inserted in a block of its own whose handler lets the next rows go on when the archive
/// refuses it; the request answers with the rows refused and the IDs they took, and sendAlone
/// sends such a row again, alone and with that ID, for the server's own message.
///
/// One request per shape (number of size rows, production row or not) is prepared, the first
/// time it is wanted. Database and transaction must outlive the object; errors are FirebirdError.
///
///     ProductionBlock block(archive, transaction);
///     for (const RefusedRow& refused : block.send(rows, 0, rows.taglie.size(), true)) {
///         block.sendAlone(rows, refused);  // raises the server's error for that row
///     }

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/firebird/Statement.h"
#include "platform/rtl/DateTime.h"

namespace corvane::jobs {

/// A row of OEE_LB_PRODUZIONI_RIGHE.
struct SizeRow {
    std::string taglia;
    std::int32_t paia = 0;
    std::int32_t pezzi = 0;
};

/// A row of OEE_LB_PRODUZIONI; its TOTALE_TEMPO is 0 and its end its start.
struct ProductionRow {
    std::string idOee;
    std::int32_t taglie = 0;
    std::int32_t paia = 0;
    std::int32_t pezzi = 0;
    rtl::DateTime inizio = 0;
};

/// What a cut document writes: the size rows, then the production row, all of one machine, lay
/// and article.
struct CutRows {
    std::int32_t macchina = 0;
    std::string layId;
    std::string articolo;
    std::vector<SizeRow> taglie;
    std::optional<ProductionRow> produzione;
};

/// A row the archive refused within a request.
struct RefusedRow {
    /// Its index in CutRows::taglie; taglie.size() for the production row.
    std::size_t row = 0;
    /// The ID it took from its generator, in decimal.
    std::string id;
};

class ProductionBlock {
public:
    /// The most size rows one request takes (three values each): a document with more is sent in
    /// several, its production row with the last.
    static constexpr std::size_t mostSizeRows = 60;

    ProductionBlock(fb::Database& database, fb::Transaction& transaction);
    ~ProductionBlock();

    /// The request for `sizeRows` size rows and, with `production`, the production row.
    static std::string requestText(std::size_t sizeRows, bool production);

    /// False once a request could not be prepared (an archive whose columns it cannot name):
    /// the rows then go as single statements.
    bool available() const { return usable; }

    /// Sends size rows [first, first + count) of `rows` and, with `production`, its production
    /// row; the rows the archive refused, in order.
    std::vector<RefusedRow> send(const CutRows& rows, std::size_t first, std::size_t count,
                                 bool production);

    /// Inserts a refused row again, alone, with the ID it took (no generator moves); raises the
    /// archive's error for it.
    void sendAlone(const CutRows& rows, const RefusedRow& refused);

private:
    fb::Statement& request(std::size_t sizeRows, bool production);

    fb::Database& database;
    fb::Transaction& transaction;
    std::map<std::pair<std::size_t, bool>, std::unique_ptr<fb::Statement>> requests;
    std::unique_ptr<fb::Statement> sizeAlone;
    std::unique_ptr<fb::Statement> productionAlone;
    bool usable = true;
};

}  // namespace corvane::jobs
