#include "jobs/Run.h"

#include <utility>

#include "archive/Transactions.h"
#include "platform/rtl/AnsiTextFile.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ShownText.h"

namespace corvane::jobs {

Run::Run(ui::Desktop& desktop) : screen(desktop) {}

// Members go in reverse order of declaration: the statements before their transactions, the
// transactions before the archive they run on, the archive before the settings service.
Run::~Run() = default;

void Run::setSettings(std::unique_ptr<TZevIni22> settings) {
    ZevIni22 = std::move(settings);
}

void Run::setArchive(std::unique_ptr<fb::Database> archive) {
    DatabaseVessina = std::move(archive);
}

void Run::setSource(std::unique_ptr<source::Connection> connection) {
    ADOConnection = std::move(connection);
}

void Run::startQueryAux1() {
    QueryAux1.reset();
    queryAux1Transaction = NuovaTransazione(DatabaseVessina.get(), opzioniPredefinite);
    QueryAux1 = std::make_unique<fb::Statement>(*DatabaseVessina, *queryAux1Transaction);
}

void Run::startQueryAux2() {
    QueryAux2.reset();
    queryAux2Transaction = NuovaTransazione(DatabaseVessina.get(), opzioniPredefinite);
    QueryAux2 = std::make_unique<fb::Statement>(*DatabaseVessina, *queryAux2Transaction);
}

void Run::closeSource() {
    ADOConnection.reset();
}

void Run::close() {
    QueryAux1.reset();
    QueryAux2.reset();
    FSQLSelectSCDCodiceArt.reset();
    queryAux1Transaction.reset();
    queryAux2Transaction.reset();
    articleLookupTransaction.reset();
    DatabaseVessina.reset();
    ZevIni22.reset();
}

fb::Transaction& Run::startArticleLookupTransaction() {
    articleLookupTransaction = NuovaTransazione(DatabaseVessina.get(), opzioniPredefinite);
    return *articleLookupTransaction;
}

fb::Statement& Run::keepArticleLookup(std::unique_ptr<fb::Statement> lookup) {
    FSQLSelectSCDCodiceArt = std::move(lookup);
    return *FSQLSelectSCDCodiceArt;
}

void Run::appendMemoLine(std::string_view text) {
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

void Run::AppendLog(std::string_view message) {
    // Two readings of the clock, as the log always did: around midnight a line may pair the old
    // date with the new day's time.
    std::string line = rtl::formatLocaleDate(rtl::now());
    line += ' ';
    line += rtl::formatLocaleTime(rtl::now());
    line += "  ";
    // A line break stays one, as the log always wrote it; other control characters are escaped.
    line += rtl::shownLines(message);
    rtl::appendAnsiLine("logCorvane.txt", line);
}

}  // namespace corvane::jobs
