/*
 * Builds one Firebird EXECUTE BLOCK that inserts a cut document's size rows and production row,
 * sends it and reads its answer. requestText declares the parameters in a fixed order, send binds
 * the values by position in that same order, and request keeps one prepared statement per shape.
 * The answer is a text of refused rows, which send turns into RefusedRow values that sendAlone can
 * replay with the ID already drawn. A changed column, parameter or mark therefore has to be
 * changed in the text, the binding and the parsing together.
 */
#include "jobs/ProductionBlock.h"

#include <charconv>

#include "platform/firebird/FirebirdError.h"

namespace corvane::jobs {

namespace {

constexpr const char* produzioni = "OEE_LB_PRODUZIONI";
constexpr const char* righe = "OEE_LB_PRODUZIONI_RIGHE";

// ID stands first in both column lists: the block fills it with :NUOVO, and sendAlone with the
// refused row's ID at index 0. The order of the columns is also the order of the block's values
// and of sendAlone's indexes.
const char* const colonneTaglia =
    "(ID, ID_MACCHINA, LAY_ID, ARTICOLO, TAGLIA, TOTALE_PAIA, TOTALE_PEZZI)";
const char* const colonneProduzione =
    "(ID, ID_MACCHINA, IDOEE, LAY_ID, ARTICOLO, TOTALE_TAGLIE, TOTALE_PAIA, TOTALE_PEZZI, "
    "TOTALE_TEMPO, RIF_DATA_ORA_INIZIO, RIF_DATA_ORA_FINE)";

// The values shared by the size rows, then each size row's own three.
constexpr std::size_t sharedSizeValues = 3;
constexpr std::size_t valuesPerSize = 3;
constexpr std::size_t productionValues = 10;

// How a refused production row is written in the answer, where a size row has its position.
constexpr char productionMark = 'P';

// Gives one entry of the block's parameter list: T0 and TAGLIA make "T0 TYPE OF COLUMN
// OEE_LB_PRODUZIONI_RIGHE.TAGLIA = ?".
std::string parameter(const std::string& name, const char* table, const char* column) {
    return name + " TYPE OF COLUMN " + table + "." + column + " = ?";
}

// One insert in a block of its own: a row the archive refuses is undone by itself and written
// into the answer, and the next rows go on.
std::string insert(const char* generator, const char* table, const char* columns,
                   const std::string& values, const std::string& mark) {
    // The ID is drawn before the INSERT so that NUOVO holds it when the handler runs; undoing the
    // refused row does not give the number back to the generator. With mark 0 and ID 812 the
    // handler appends "0 812;".
    return "  BEGIN\n    NUOVO = GEN_ID(" + std::string(generator) + ", 1);\n    INSERT INTO " +
           table + " " + columns + " VALUES (:NUOVO, " + values +
           ");\n    WHEN ANY DO RIFIUTATE = RIFIUTATE || '" + mark + " ' || NUOVO || ';';\n  END\n";
}

}  // namespace

std::string ProductionBlock::requestText(std::size_t sizeRows, bool production) {
    std::vector<std::string> parameters;
    if (sizeRows > 0) {
        parameters.push_back(parameter("RM", righe, "ID_MACCHINA"));
        parameters.push_back(parameter("RL", righe, "LAY_ID"));
        parameters.push_back(parameter("RA", righe, "ARTICOLO"));
    }
    // The names carry the row's position in this request: the first size row has T0, A0 and Z0,
    // and the loop that writes the inserts refers to the same names.
    for (std::size_t i = 0; i < sizeRows; ++i) {
        const std::string n = std::to_string(i);
        parameters.push_back(parameter("T" + n, righe, "TAGLIA"));
        parameters.push_back(parameter("A" + n, righe, "TOTALE_PAIA"));
        parameters.push_back(parameter("Z" + n, righe, "TOTALE_PEZZI"));
    }
    if (production) {
        // Same order as colonneProduzione without its ID, and the order in which send binds the
        // values.
        for (const auto& [name, column] : {std::pair{"PM", "ID_MACCHINA"},
                                           {"PI", "IDOEE"},
                                           {"PL", "LAY_ID"},
                                           {"PA", "ARTICOLO"},
                                           {"PT", "TOTALE_TAGLIE"},
                                           {"PP", "TOTALE_PAIA"},
                                           {"PZ", "TOTALE_PEZZI"},
                                           {"PE", "TOTALE_TEMPO"},
                                           {"PS", "RIF_DATA_ORA_INIZIO"},
                                           {"PF", "RIF_DATA_ORA_FINE"}}) {
            parameters.push_back(parameter(name, produzioni, column));
        }
    }
    std::string text = "EXECUTE BLOCK (";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        text += (i > 0 ? ",\n  " : "") + parameters[i];
    }
    // Each refused row adds "<position or P> <ID>;": fewer than 24 characters.
    text += ")\nRETURNS (RIFIUTATE VARCHAR(" + std::to_string(24 * (sizeRows + 1)) +
            ") CHARACTER SET ASCII)\nAS\nDECLARE NUOVO BIGINT;\nBEGIN\n  RIFIUTATE = '';\n";
    for (std::size_t i = 0; i < sizeRows; ++i) {
        const std::string n = std::to_string(i);
        text += insert("IDOEE_LB_PROD_RIGHECOUNTER", righe, colonneTaglia,
                       ":RM, :RL, :RA, :T" + n + ", :A" + n + ", :Z" + n, n);
    }
    if (production) {
        text += insert("IDOEE_LB_PRODUZIONICOUNTER", produzioni, colonneProduzione,
                       ":PM, :PI, :PL, :PA, :PT, :PP, :PZ, :PE, :PS, :PF",
                       std::string(1, productionMark));
    }
    // SUSPEND hands out the block's single row, so an answer comes back even when nothing was
    // refused and RIFIUTATE is empty.
    return text + "  SUSPEND;\nEND";
}

ProductionBlock::ProductionBlock(fb::Database& database, fb::Transaction& transaction)
    : database(database), transaction(transaction) {}

ProductionBlock::~ProductionBlock() = default;

fb::Statement& ProductionBlock::request(std::size_t sizeRows, bool production) {
    // The look-up adds an empty entry for a new shape. It is filled only once prepare has
    // succeeded, so a shape that failed is prepared again if asked for later.
    auto& prepared = requests[{sizeRows, production}];
    if (!prepared) {
        auto statement = std::make_unique<fb::Statement>(database, transaction);
        try {
            // The colon names in the text are the block's own parameters and variable, so just the
            // question marks stand for values to bind.
            statement->prepare(requestText(sizeRows, production), fb::ParameterMarks::MARKERS_ONLY);
        } catch (...) {
            usable = false;
            throw;
        }
        prepared = std::move(statement);
    }
    return *prepared;
}

std::vector<RefusedRow> ProductionBlock::send(const CutRows& rows, std::size_t first,
                                              std::size_t count, bool production) {
    fb::Statement& statement = request(count, production);
    // Runs through the question marks in their declared order. With two size rows and the
    // production row there are 3 + 2 * 3 + 10 = 19 values, and the production row's begin at index
    // 9.
    std::size_t at = 0;
    if (count > 0) {
        statement.setInt(at++, rows.macchina);
        statement.setText(at++, rows.layId);
        statement.setText(at++, rows.articolo);
    }
    for (std::size_t i = first; i < first + count; ++i) {
        const SizeRow& size = rows.taglie[i];
        statement.setText(at++, size.taglia);
        statement.setInt(at++, size.paia);
        statement.setInt(at++, size.pezzi);
    }
    if (production) {
        // With production set, rows.produzione must hold a value: it is read here without a check.
        const ProductionRow& row = *rows.produzione;
        statement.setInt(at++, rows.macchina);
        statement.setText(at++, row.idOee);
        statement.setText(at++, rows.layId);
        statement.setText(at++, rows.articolo);
        statement.setInt(at++, row.taglie);
        statement.setInt(at++, row.paia);
        statement.setInt(at++, row.pezzi);
        statement.setInt(at++, 0);
        statement.setTimestamp(at++, row.inizio);
        statement.setTimestamp(at++, row.inizio);
    }
    statement.executeSingleton();
    statement.fetch();
    const std::string answer = statement.asString("RIFIUTATE");

    std::vector<RefusedRow> refused;
    std::size_t start = 0;
    // An entry is "<mark> <ID>;". With first 60 and 61 sizes in the document, the answer "0 812;P
    // 455;" gives row 60 with ID 812, then row 61, the production row, with ID 455.
    while (start < answer.size()) {
        const std::size_t blank = answer.find(' ', start);
        const std::size_t end = answer.find(';', start);
        if (blank == std::string::npos || end == std::string::npos || blank > end) {
            throw fb::FirebirdError("The production request answered \"" + answer +
                                    "\", which names no refused row");
        }
        RefusedRow row;
        const std::string position = answer.substr(start, blank - start);
        if (position == std::string(1, productionMark)) {
            row.row = rows.taglie.size();
        } else {
            // The position counts from the start of this request, so first is added to make it an
            // index into the whole document's sizes.
            std::size_t index = 0;
            std::from_chars(position.data(), position.data() + position.size(), index);
            row.row = first + index;
        }
        row.id = answer.substr(blank + 1, end - blank - 1);
        refused.push_back(std::move(row));
        start = end + 1;
    }
    return refused;
}

// Expects the same rows that were given to send, since refused.row is an index into them. Each of
// the two statements is prepared when first needed and kept for later refusals.
void ProductionBlock::sendAlone(const CutRows& rows, const RefusedRow& refused) {
    if (refused.row < rows.taglie.size()) {
        if (!sizeAlone) {
            sizeAlone = std::make_unique<fb::Statement>(database, transaction);
            sizeAlone->prepare("INSERT INTO OEE_LB_PRODUZIONI_RIGHE " + std::string(colonneTaglia) +
                               " VALUES (?, ?, ?, ?, ?, ?, ?)");
        }
        const SizeRow& size = rows.taglie[refused.row];
        fb::Statement& statement = *sizeAlone;
        statement.setText(0, refused.id);
        statement.setInt(1, rows.macchina);
        statement.setText(2, rows.layId);
        statement.setText(3, rows.articolo);
        statement.setText(4, size.taglia);
        statement.setInt(5, size.paia);
        statement.setInt(6, size.pezzi);
        statement.execute();
        return;
    }
    if (!productionAlone) {
        productionAlone = std::make_unique<fb::Statement>(database, transaction);
        productionAlone->prepare("INSERT INTO OEE_LB_PRODUZIONI " + std::string(colonneProduzione) +
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }
    const ProductionRow& row = *rows.produzione;
    fb::Statement& statement = *productionAlone;
    statement.setText(0, refused.id);
    statement.setInt(1, rows.macchina);
    statement.setText(2, row.idOee);
    statement.setText(3, rows.layId);
    statement.setText(4, rows.articolo);
    statement.setInt(5, row.taglie);
    statement.setInt(6, row.paia);
    statement.setInt(7, row.pezzi);
    statement.setInt(8, 0);
    statement.setTimestamp(9, row.inizio);
    statement.setTimestamp(10, row.inizio);
    statement.execute();
}

}  // namespace corvane::jobs
