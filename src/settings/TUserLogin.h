#pragma once
/// The answer of a login check (TZevIni22::LoginVessiUser): the user found for a name and
/// password, and whether exactly one user matched. A new one is not valid and names nobody.

#include <cstdint>
#include <string>

namespace corvane {

struct TUserLogin {
    /// CODICE of the user.
    std::int32_t Id = 0;
    /// NOMEUTENTE of the user.
    std::string Nome;
    /// DITTA of the user: the current company.
    std::string Ditta;
    /// True when the name and password matched exactly one user.
    bool Valido = false;
};

}  // namespace corvane
