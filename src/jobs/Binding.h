#pragma once
/// How the copier binds a source field of each field type: as text, 32-bit integer, Boolean
/// (the integer 1 or 0), double, date or timestamp. The other field types are refused; the copy
/// stops at its first row with "Formato campo sconosciuto <field> <field type>".

#include "platform/rtl/Error.h"
#include "platform/source/FieldType.h"

namespace corvane::source {
struct Field;
}

namespace corvane::jobs {

enum class Binding { TEXT, INTEGER, BOOLEAN, DOUBLE, DATE, TIMESTAMP, REFUSED };

Binding bindingOf(source::FieldType type);

/// The error that refuses `field`, whose type has no binding.
Error refusedField(const source::Field& field);

}  // namespace corvane::jobs
