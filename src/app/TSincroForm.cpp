#include "app/TSincroForm.h"

#include <utility>

#include "archive/Credentials.h"
#include "archive/Transactions.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"

namespace corvane {

namespace {

constexpr const char* fileParametri = "ParametriCorvane.ini";

}  // namespace

TSincroForm::TSincroForm(ui::Desktop& desktop, std::vector<std::string> arguments,
                         std::string executablePath)
    : screen(desktop), args(std::move(arguments)), exePath(std::move(executablePath)) {}

// Members go in reverse order of declaration: the statements before their transactions, the
// transactions before the archive they run on, the archive before the settings service.
TSincroForm::~TSincroForm() = default;

void TSincroForm::appendMemoLine(std::string_view text) {
    std::size_t start = 0;
    while (true) {
        auto brk = text.find_first_of("\r\n", start);
        auto line =
            std::string(text.substr(start, brk == std::string_view::npos ? brk : brk - start));
        memo.push_back(line);
        screen.appendMemoLine(line);
        if (brk == std::string_view::npos) {
            return;
        }
        start = brk + 1;
        if (text[brk] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
}

void TSincroForm::FormCreate() {
    PercorsoBinIniziale = rtl::includeTrailingPathDelimiter(rtl::extractFilePath(exePath));
    ZevIni22 = std::make_unique<TZevIni22>(PercorsoBinIniziale, fileParametri);
    ZevIni22->setDesktop(&screen);
    if (!rtl::fileExists(PercorsoBinIniziale + fileParametri)) {
        screen.showError("File ParametriCorvane.ini non esistente!");
        return;
    }
    // Every connection made without credentials from here on uses this password.
    setPasswordAmministratore(
        ZevIni22->ValoreConfigIni("DBFIREBIRD_PWD", passwordAmministratorePredefinita));
    // A value that is not a whole number of seconds leaves the default.
    setAttesaServer(rtl::tryStrToInt(ZevIni22->ValoreConfigIni("DBFIREBIRD_TIMEOUT", ""))
                        .value_or(attesaServerPredefinita));

    ADOConnection = std::make_unique<source::Connection>();
    DatabaseVessina = ConnettiDB();
    NumUtente = ZevIni22->NumeroUtente();

    // Without an archive the transaction cannot start and its error ends the start-up: the
    // statement is only made on a database that exists.
    queryAux1Transaction = NuovaTransazione(DatabaseVessina.get(), 0);
    QueryAux1 = std::make_unique<fb::Statement>(*DatabaseVessina, *queryAux1Transaction);
    queryAux2Transaction = NuovaTransazione(DatabaseVessina.get(), 0);
    QueryAux2 = std::make_unique<fb::Statement>(*DatabaseVessina, *queryAux2Transaction);

    if (!openSource()) {
        return;
    }
    const bool result = dispatch();
    runSummary.setResult(result);
    if (result) {
        ADOConnection.reset();
        terminating = true;
    }
}

void TSincroForm::FormClose() {
    QueryAux1.reset();
    QueryAux2.reset();
    FSQLSelectSCDCodiceArt.reset();
    queryAux1Transaction.reset();
    queryAux2Transaction.reset();
    articleLookupTransaction.reset();
    DatabaseVessina.reset();
    ZevIni22.reset();
}

}  // namespace corvane
