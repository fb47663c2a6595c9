#include "jobs/TableCopier.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "archive/Transactions.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

namespace {

enum class Binding { TEXT, INTEGER, BOOLEAN, DOUBLE, DATE, TIMESTAMP, REFUSED };

Binding bindingOf(source::FieldType type) {
    using source::FieldType;
    switch (type) {
        case FieldType::STRING:
        case FieldType::WIDE_STRING:
        case FieldType::WIDE_MEMO:
            return Binding::TEXT;
        case FieldType::SMALL_INT:
        case FieldType::INTEGER:
        case FieldType::WORD:
        case FieldType::AUTO_INC:
            return Binding::INTEGER;
        case FieldType::BOOLEAN:
            return Binding::BOOLEAN;
        case FieldType::FLOAT:
        case FieldType::CURRENCY:
        case FieldType::BCD:
        case FieldType::FMT_BCD:
            return Binding::DOUBLE;
        case FieldType::DATE:
            return Binding::DATE;
        case FieldType::DATE_TIME:
        case FieldType::TIME_STAMP:
            return Binding::TIMESTAMP;
        default:
            return Binding::REFUSED;
    }
}

// The insert's parameters are in the order of the query's fields: field i binds position i.
void bindRow(fb::Statement& insert, const source::Query& query,
             const std::vector<Binding>& bindings) {
    for (std::size_t field = 0; field < bindings.size(); ++field) {
        switch (bindings[field]) {
            case Binding::TEXT:
                insert.setText(field, query.asString(field));
                break;
            case Binding::INTEGER:
                insert.setInt(field, query.asInteger(field));
                break;
            case Binding::BOOLEAN:
                insert.setInt(field, query.asBoolean(field) ? 1 : 0);
                break;
            case Binding::DOUBLE:
                insert.setDouble(field, query.asFloat(field));
                break;
            case Binding::DATE:
                insert.setDate(field, query.asDateTime(field));
                break;
            case Binding::TIMESTAMP:
                insert.setTimestamp(field, query.asDateTime(field));
                break;
            case Binding::REFUSED: {
                const auto& column = query.field(field);
                throw Error("Formato campo sconosciuto " + column.name + " " +
                            std::string(source::fieldTypeName(column.type)));
            }
        }
    }
}

// Both a primary-key and a unique-key violation are worded so by the server.
bool isDuplicate(const std::exception& error) {
    return std::string_view(error.what()).find("violation of PRIMARY") != std::string_view::npos;
}

std::string insertText(const source::Query& query, const std::string& table) {
    std::string columnList;
    std::string markers;
    for (std::size_t i = 0; i < query.fieldCount(); ++i) {
        if (i > 0) {
            columnList += ", ";
            markers += ", ";
        }
        columnList += fb::sqlIdentifier(rtl::asciiUpper(query.field(i).name));
        markers += '?';
    }
    return "INSERT INTO " + fb::sqlIdentifier(table) + " (" + columnList + ") VALUES (" + markers +
           ")";
}

}  // namespace

TableCopier::TableCopier(fb::Database& archive, std::function<void(std::string_view)> memo)
    : archive(archive), memo(std::move(memo)) {}

CopyCounts TableCopier::copy(source::Query& query, const std::string& table) {
    try {
        return copyRows(query, table);
    } catch (const std::exception& error) {
        // The copy's transaction is already rolled back here.
        memo(std::string("Errore import: ") + error.what());
        throw;
    }
}

CopyCounts TableCopier::copyRows(source::Query& query, const std::string& table) {
    fb::Transaction transaction = NuovaTransazione(&archive, 0);
    fb::Statement insert(archive, transaction);
    insert.prepare(insertText(query, table));

    // Looked up once: the fields' kinds do not change between rows.
    std::vector<Binding> bindings;
    bindings.reserve(query.fieldCount());
    for (std::size_t i = 0; i < query.fieldCount(); ++i) {
        bindings.push_back(bindingOf(query.field(i).type));
    }

    CopyCounts counts;
    while (!query.eof()) {
        bindRow(insert, query, bindings);
        ++counts.read;
        try {
            insert.execute();
            ++counts.inserted;
        } catch (const std::exception& error) {
            if (!isDuplicate(error)) {
                throw;
            }
            ++counts.skipped;
        }
        query.next();
    }
    transaction.commit();
    return counts;
}

}  // namespace corvane::jobs
