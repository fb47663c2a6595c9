// Jobs that this build does not carry yet: a run that asks for one ends with an error naming it
// instead of doing part of the work.

#include <stdexcept>

#include "app/TSincroForm.h"

namespace corvane {

bool TSincroForm::ImportQuilvan1() {
    throw std::runtime_error("ImportQuilvan1 is not available in this version");
}

}  // namespace corvane
