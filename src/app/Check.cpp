#include "app/Check.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "app/Application.h"
#include "app/CheckDesktop.h"
#include "app/CheckJobStatements.h"
#include "app/CheckReport.h"
#include "app/CheckTransfers.h"
#include "app/JobTable.h"
#include "app/OpenArchive.h"
#include "app/RunLogFile.h"
#include "app/TSincroForm.h"
#include "app/Usage.h"
#include "archive/ConnectorOptions.h"
#include "archive/Transactions.h"
#include "platform/firebird/Statement.h"
#include "platform/rtl/ExitStatus.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/Paths.h"
#include "settings/ArchiveSetting.h"
#include "settings/ConfigSection.h"
#include "settings/InstalledSite.h"
#include "settings/ParameterFileCheck.h"

namespace corvane {

namespace {

// Why the job's words cannot be checked; empty when they can.
std::string refusedJob(const std::vector<std::string>& job) {
    if (job.empty()) {
        return "";
    }
    const JobRow* row = findJob(job[0]);
    if (row == nullptr) {
        return "\"" + job[0] + "\" is not a switch of this program (switches are case-sensitive)";
    }
    if (job.size() < 1 + row->numbers) {
        return job[0] + " takes " + std::to_string(row->numbers) + " number(s)";
    }
    for (std::size_t i = 1; i <= row->numbers; ++i) {
        if (!rtl::tryStrToInt(job[i])) {
            return job[0] + ": \"" + job[i] + "\" is not a whole number";
        }
    }
    return "";
}

// The placeholders of the package's example parameter file that every site must replace: SITE
// as a folder of a path, the example's hosts and its password. Empty when `value` holds none.
std::string examplePlaceholder(const std::string& value) {
    std::size_t from = 0;
    while (from <= value.size()) {
        const std::size_t to = std::min(value.find_first_of("/\\", from), value.size());
        if (value.compare(from, to - from, "SITE") == 0) {
            return "SITE";
        }
        from = to + 1;
    }
    for (const char* placeholder : {"example.lan", "change-me"}) {
        if (value.find(placeholder) != std::string::npos) {
            return placeholder;
        }
    }
    return "";
}

// An example copied and not edited: its values look like a site's, and the failures they cause
// later (a missing folder, a host that does not answer) do not say why.
void checkPlaceholders(const rtl::IniFile& file, CheckReport& report) {
    for (const auto& key : file.readKeys(sezioneConfig)) {
        const std::string placeholder = examplePlaceholder(file.readString(sezioneConfig, key, ""));
        if (!placeholder.empty()) {
            // The value itself is not shown: it may be a password.
            report.warn("parameter file key " + key,
                        "still holds the example's placeholder " + placeholder +
                            ": replace it with this site's value in [CONFIG] of " + file.path());
        }
    }
}

void checkKeys(TSincroForm& form, CheckReport& report) {
    const auto file = form.run().settings()->getFileParametriIni();
    const auto sections = file->readSections();
    bool found = false;
    for (const auto& section : sections) {
        found = found || section == sezioneConfig;
    }
    if (!found) {
        report.fail("parameter file keys", "no section [CONFIG] in " + file->path(),
                    "add a [CONFIG] section, the first of " + file->path());
        return;
    }
    checkPlaceholders(*file, report);
    const ConfigSection& config = form.Config;
    const std::vector<std::string>& cut = config.tagliate;
    for (const auto& key : cut) {
        report.fail("parameter file key " + key,
                    "longer than " + std::to_string(rtl::IniFile::maxValueLength) +
                        " characters: a run would read it cut",
                    "shorten " + key + " in [CONFIG] of " + file->path());
    }
    const std::string utente = config.utente.value_or("");
    if (utente.empty()) {
        report.warn("parameter file key Utente", "missing: user 0 is the configured user");
    } else if (!rtl::tryStrToInt(utente)) {
        report.fail("parameter file key Utente", "\"" + utente + "\" is not a user number",
                    report.hints().editParameter("Utente", sezioneConfig));
    }
    const bool percorso = !config.percorsoDatabase.empty();
    const bool alias = !config.nomeServer.empty() && !config.alias.empty();
    if (!percorso && !alias) {
        report.fail("parameter file keys of the user database",
                    "neither PercorsoDatabase nor Nome Server with Alias is set",
                    report.hints().editParameter("PercorsoDatabase", sezioneConfig));
    }
    const std::string& attesa = config.attesaFirebird;
    if (!attesa.empty() && !rtl::tryStrToInt(attesa)) {
        report.warn("parameter file key DBFIREBIRD_TIMEOUT",
                    "\"" + attesa + "\" is not a whole number of seconds: the default " +
                        std::to_string(attesaServerPredefinita) + " is used");
    }
    if (cut.empty() && utente.size() > 0 && rtl::tryStrToInt(utente) && (percorso || alias)) {
        report.ok("parameter file keys",
                  "[CONFIG] names the user " + utente + " and the user database");
    }
}

// The user database, its table UTENTI and the configured user's row; true when the "Archivio"
// setting can then be read.
bool checkUserDatabase(TSincroForm& form, CheckDesktop& desktop, CheckReport& report) {
    TZevIni22* settings = form.run().settings();
    const auto database = settings->DatabaseVessiUser();
    if (database == nullptr || !database->isConnected()) {
        std::string said = desktop.take();
        if (said.empty()) {
            said = "The user database " + settings->nomeDatabaseUtenti() +
                   " cannot be opened: " + settings->userDatabaseProblem();
        }
        report.fail("user database", said,
                    said.find("does not exist") != std::string::npos ? report.hints().init() : "");
        return false;
    }
    desktop.take();
    if (!EsisteTabella(*database, "UTENTI")) {
        report.fail("user database", "it has no table UTENTI: a run would fail reading settings",
                    report.hints().init());
        return false;
    }
    const std::string utente = form.Config.utenteOZero();
    fb::Transaction transaction = NuovaTransazioneLettura(database.get());
    fb::Statement query(*database, transaction);
    query.prepare("SELECT COUNT(*) AS RIGHE FROM UTENTI WHERE CODICE = :CODICE");
    query.setText("CODICE", utente);
    query.execute();
    if (!query.fetch() || query.asInteger("RIGHE") == 0) {
        report.fail("user database", "UTENTI has no row for the configured user " + utente,
                    report.hints().init());
        return false;
    }
    report.ok("user database", "opens, and UTENTI holds the configured user " + utente);
    return true;
}

}  // namespace

bool checkStartUp(TSincroForm& form, CheckDesktop& desktop, CheckReport& report) {
    if (!form.leggiParametri()) {
        if (form.PercorsoBinIniziale == installedProgramFolder) {
            // The package's program has no site of its own: the site was not named.
            desktop.take();
            report.fail("parameter file",
                        "no site named: the installed program looks for ParametriCorvane.ini in " +
                            form.PercorsoBinIniziale + ", which holds none",
                        "name the site: corvane --site " + std::string(installedSitesFolder) +
                            "SITE --check (SITE: the folder of the site, as in corvane@SITE)");
            return false;
        }
        report.fail("parameter file",
                    form.PercorsoBinIniziale + "ParametriCorvane.ini: " + desktop.take(),
                    report.hints().writeParameterFile());
        return false;
    }
    TZevIni22* settings = form.run().settings();
    // Read as the run reads it: a file the run would refuse is said in the run's words.
    if (const std::string problem = parameterFileProblem(settings->percorsoFileParametri());
        !problem.empty()) {
        report.fail("parameter file", problem);
        return false;
    }
    report.ok("parameter file", settings->percorsoFileParametri());
    checkKeys(form, report);

    bool archivioLetto = false;
    try {
        archivioLetto = checkUserDatabase(form, desktop, report);
    } catch (const std::exception& error) {
        report.fail("user database", error.what());
    }
    if (archivioLetto) {
        // Looked up once, as the start-up does, and the archive opened from what it found.
        const ArchiveSetting setting = findArchiveSetting(*settings);
        const std::string& archivio = setting.path;
        desktop.take();
        if (archivio.empty()) {
            const std::string ditta = form.Config.dittaOPredefinita();
            report.fail("setting \"Archivio\"",
                        "the configured user has none in company [" + ditta + "]",
                        report.hints().init());
        } else {
            report.ok("setting \"Archivio\"", archivio);
            // The start-up's own way to the archive, without its stop: the source is still
            // checked, so that one check names every fault it can.
            ArchiveOpening opening = openArchive(setting, &desktop, settings->connectorOptions());
            form.run().setArchive(std::move(opening.database));
            if (form.run().archive() == nullptr) {
                const std::string said = desktop.take();
                const std::string why = said.empty() ? opening.problem : said;
                report.fail("archive " + archivio, why,
                            why.find("does not exist") != std::string::npos
                                ? report.hints().init(archivio)
                                : "");
            } else {
                desktop.take();
                // As the start-up does; both transactions roll back when the run closes.
                form.run().startQueryAux1();
                form.run().startQueryAux2();
                report.ok("archive " + archivio, "opens");
            }
        }
    }

    form.run().setSource(std::make_unique<source::Connection>());
    if (form.openSource()) {
        desktop.take();
        report.ok("source", "connects read-only through " + form.sourceRouteText());
    } else {
        report.fail("source", desktop.take(),
                    "check DBSORGENTE_SERVER, DBSORGENTE_DB, DBSORGENTE_USER, DBSORGENTE_PWD, "
                    "DBSORGENTE_DRIVER (or DBSORGENTE_DSN) and DBSORGENTE_ATTRIBUTI in [CONFIG] "
                    "of " +
                        settings->percorsoFileParametri());
    }
    return true;
}

int runCheck(const Options& options, std::string executablePath, std::ostream& out,
             std::ostream& err) {
    if (const std::string refused = refusedJob(options.job); !refused.empty()) {
        err << "corvane: --check: " << refused << '\n' << usageHint() << std::flush;
        return finishRefusedRun(options, rtl::extractFilePath(executablePath), refused,
                                usageErrorStatus, err);
    }
    const auto start = std::chrono::system_clock::now();
    // The connector only opens: no database is created and dati.ini is not written.
    CheckDesktop desktop;
    // The site the fixes name: the folder the parameter file is looked for in.
    const std::string siteFolder = rtl::extractFilePath(executablePath);
    const std::string program = executablePath;
    TSincroForm form(desktop, options.job, std::move(executablePath), true);
    std::vector<std::string> words{"--check"};
    words.insert(words.end(), options.job.begin(), options.job.end());
    RunLogFile log(options.logFile, words, err);
    CheckReport report(out, siteFolder);
    report.logTo(log);
    const std::string name = options.job.empty() ? "configured transfers" : options.job[0];
    try {
        // The job is checked as far as what opened allows, so one run of the check names every
        // fault it can.
        if (checkStartUp(form, desktop, report)) {
            if (options.job.empty()) {
                checkTransfers(form.run(), report);
            } else {
                checkJobStatements(form.run(), options.job, report);
            }
        }
    } catch (const std::exception& error) {
        report.fail("check of " + name, error.what());
    }
    form.FormClose();
    out << report.verdict() << '\n' << std::flush;
    log.write(report.verdict());

    RunSummary& summary = form.summary();
    summary.setJob("check of " + name);
    summary.addCount("checks ok", report.count(CheckReport::Status::OK));
    summary.addCount("checks warned", report.count(CheckReport::Status::WARN));
    summary.addCount("checks failed", report.count(CheckReport::Status::FAIL));
    summary.addNote(report.verdict());
    summary.setResult(!report.failed());
    return log.finish(summary, finishSummaryFile(options, program, summary, start,
                                                 rtl::exitStatus(!report.failed()), err));
}

}  // namespace corvane
