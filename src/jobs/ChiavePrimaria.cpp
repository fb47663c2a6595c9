/*
 * Splits a comma-separated list into trimmed names, for the key setting of a section and for the
 * column lists that indiceSuColonne() looks up.
 */
#include "jobs/ChiavePrimaria.h"

#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

std::vector<std::string> nomiSeparati(std::string_view testo) {
    std::vector<std::string> nomi;
    while (!testo.empty()) {
        const auto virgola = testo.find(',');
        const std::string_view nome = rtl::trimmed(testo.substr(0, virgola), " \t");
        if (!nome.empty()) {
            nomi.emplace_back(nome);
        }
        // The last name has no comma after it; npos + 1 would wrap to zero and read the same text
        // forever.
        testo = virgola == std::string_view::npos ? std::string_view() : testo.substr(virgola + 1);
    }
    return nomi;
}

std::vector<std::string> ChiavePrimaria(const rtl::IniFile& parametri, const std::string& sezione) {
    return nomiSeparati(parametri.readString(sezione, chiavePrimariaKey, ""));
}

}  // namespace corvane::jobs
