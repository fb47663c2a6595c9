#pragma once
/// A message box for the person at the screen, shown only when the caller has a desktop: the
/// connection steps are also run with none, and then nothing is shown.

#include <string>

namespace corvane {

namespace ui {
class Desktop;
}

void mostra(ui::Desktop* desktop, const std::string& testo);

}  // namespace corvane
