/*
 * Chooses the form in which values of a source field type are bound, and words the error for a
 * type that has none. An unsupported type comes back as REFUSED and nothing is thrown here, so the
 * caller must test for it before binding.
 */
#include "jobs/Binding.h"

#include <string>

#include "platform/source/Query.h"

namespace corvane::jobs {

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
        // A field type added to the enumeration later also lands here, so it is refused until it
        // gets a case of its own.
        default:
            return Binding::REFUSED;
    }
}

Error refusedField(const source::Field& field) {
    return Error("Formato campo sconosciuto " + field.name + " " +
                 std::string(source::fieldTypeName(field.type)));
}

}  // namespace corvane::jobs
