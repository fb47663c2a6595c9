// Jobs that this build does not carry yet: a run that asks for one ends with an error naming it
// instead of doing part of the work.

#include <stdexcept>

#include "app/TSincroForm.h"

namespace corvane {

bool TSincroForm::ImportZurno1(std::int32_t, std::int32_t) {
    throw std::runtime_error("ImportZurno1 is not available in this version");
}

bool TSincroForm::ZurnoCentriCosto(std::int32_t) {
    throw std::runtime_error("ZurnoCentriCosto is not available in this version");
}

}  // namespace corvane
