// Cost-centre totals: the production rows from a given ID on, summed per day of their start,
// machine and article, once per day. A day that already has totals refuses the whole run.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/Transactions.h"
#include "jobs/JobStatements.h"
#include "jobs/Refusal.h"
#include "jobs/RiservaTabelle.h"
#include "jobs/ZurnoCentriCosto.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IntConv.h"

namespace corvane::jobs {

namespace {

// What the job's work transaction holds for the run.
const std::vector<std::string> tabelleRiservate = {"OEE_CENTRI_COSTO"};

const char* const sqlCentroCosto =
    "INSERT INTO OEE_CENTRI_COSTO (ID, ID_MACCHINA, DATA_ORA_INIZIO, DATA_ORA_FINE, ARTICOLO, "
    "TOTALE_TEMPI_CENTRO_DI_COSTO) VALUES (gen_id(IDOEE_CENTRI_COSTOCOUNTER, 1), :ID_MACCHINA, "
    ":DATA_ORA_INIZIO, :DATA_ORA_FINE, :ARTICOLO, :TOTALE_TEMPI_CENTRO_DI_COSTO)";

// "2023-11-14": the calendar day of a date-time, as the grouping takes it.
std::string giorno(rtl::DateTime valore) {
    const rtl::DateTimeParts parti = rtl::decodeDateTime(valore);
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02d-%02d", parti.year, parti.month, parti.day);
    return testo;
}

// The group's sum of seconds, which the database adds up in 64 bits: a sum the 32-bit column
// cannot hold fails its group, named, as a failed insert does.
std::int32_t totaleTempi(const fb::Statement& gruppo) {
    const std::string testo = gruppo.asString("TOTALE_TEMPO");  // empty when every time is NULL
    if (testo.empty()) {
        return 0;
    }
    std::int64_t somma = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), somma);
    if (errore != std::errc() || fine != testo.data() + testo.size()) {
        throw std::range_error("TOTALE_TEMPI_CENTRO_DI_COSTO " + testo +
                               " is outside the range of a 32-bit integer");
    }
    return rtl::toInt32(somma, "TOTALE_TEMPI_CENTRO_DI_COSTO");
}

// A query's text as its lines: each one ends with a line break.
std::string righe(std::initializer_list<std::string> linee) {
    std::string testo;
    for (const auto& linea : linee) {
        testo += linea;
        testo += "\r\n";
    }
    return testo;
}

// Totals already written for a day, machine and article of the rows from `primoId` on.
std::string sqlGuardia(const std::string& primoId) {
    return righe({"SELECT COALESCE(COUNT(*),0) TOT ", "FROM OEE_CENTRI_COSTO c", "WHERE EXISTS (",
                  "    SELECT 1", "    FROM OEE_LB_PRODUZIONI p", "    WHERE p.ID >= " + primoId,
                  "      AND CAST(p.RIF_DATA_ORA_INIZIO AS DATE) = CAST(c.DATA_ORA_INIZIO AS DATE)",
                  "      AND p.ID_MACCHINA = c.ID_MACCHINA", "      AND p.ARTICOLO = c.ARTICOLO",
                  ")"});
}

std::string sqlTotali(const std::string& primoId) {
    return righe(
        {"SELECT MIN(RIF_DATA_ORA_INIZIO) RIF_DATA_ORA_INIZIO, MAX(RIF_DATA_ORA_FINE) "
         "RIF_DATA_ORA_FINE, ID_MACCHINA, ARTICOLO, SUM(TOTALE_TEMPO) TOTALE_TEMPO ",
         "FROM OEE_LB_PRODUZIONI ", "WHERE ID>= " + primoId,
         "GROUP BY CAST(RIF_DATA_ORA_INIZIO AS DATE), ID_MACCHINA, ARTICOLO"});
}

// The nights' rule. A day, machine and article "has totals" when OEE_CENTRI_COSTO holds a row
// for them, as the guard reads it; a day is over once the archive's date has passed it, so that
// the lays of the day the run starts in are totalled the next night, with the rest of that day.
const char* const condizioneSenzaTotali =
    "CAST(p.RIF_DATA_ORA_INIZIO AS DATE) < CURRENT_DATE AND NOT EXISTS (SELECT 1 FROM "
    "OEE_CENTRI_COSTO c WHERE c.ID_MACCHINA = p.ID_MACCHINA AND c.ARTICOLO = p.ARTICOLO AND "
    "CAST(c.DATA_ORA_INIZIO AS DATE) = CAST(p.RIF_DATA_ORA_INIZIO AS DATE))";

std::string sqlTotaliSenzaTotali(const std::string& primoId) {
    return "SELECT MIN(p.RIF_DATA_ORA_INIZIO) RIF_DATA_ORA_INIZIO, MAX(p.RIF_DATA_ORA_FINE) "
           "RIF_DATA_ORA_FINE, p.ID_MACCHINA, p.ARTICOLO, SUM(p.TOTALE_TEMPO) TOTALE_TEMPO FROM "
           "OEE_LB_PRODUZIONI p WHERE p.ID >= " +
           primoId + " AND " + condizioneSenzaTotali +
           " GROUP BY CAST(p.RIF_DATA_ORA_INIZIO AS DATE), p.ID_MACCHINA, p.ARTICOLO";
}

// The groups' rows inserted with `inserimento`, each failure named in the memo; false when one
// failed. `scritte` counts the rows inserted.
bool inserisciGruppi(Run& run, fb::Statement& query, fb::Statement& inserimento,
                     long long& scritte) {
    bool ok = true;
    const std::size_t macchina = inserimento.parameterIndex("ID_MACCHINA");
    const std::size_t inizio = inserimento.parameterIndex("DATA_ORA_INIZIO");
    const std::size_t fine = inserimento.parameterIndex("DATA_ORA_FINE");
    const std::size_t articolo = inserimento.parameterIndex("ARTICOLO");
    const std::size_t tempi = inserimento.parameterIndex("TOTALE_TEMPI_CENTRO_DI_COSTO");
    while (query.fetch()) {
        inserimento.setInt(macchina, query.asInteger("ID_MACCHINA"));
        inserimento.setTimestamp(inizio, query.asDateTime("RIF_DATA_ORA_INIZIO"));
        inserimento.setTimestamp(fine, query.asDateTime("RIF_DATA_ORA_FINE"));
        inserimento.setText(articolo, query.asString("ARTICOLO"));
        try {
            inserimento.setInt(tempi, totaleTempi(query));
        } catch (const std::range_error& error) {
            // The operator has to find the group among the day's machines and articles.
            const std::string riga =
                "OEE_LB_PRODUZIONI ID_MACCHINA " + query.asString("ID_MACCHINA") + ", day " +
                giorno(query.asDateTime("RIF_DATA_ORA_INIZIO")) + ", ARTICOLO " +
                query.asString("ARTICOLO") + ": " + error.what();
            run.appendMemoLine(riga);
            run.summary().setError(riga);
            ok = false;
            continue;
        }
        if (reportAndGoOn(run, "", [&] { inserimento.execute(); })) {
            ++scritte;
        } else {
            ok = false;
        }
    }
    return ok;
}

// The end of both forms of the job: the totals committed, or none of them kept.
bool concludi(Run& run, fb::Transaction& transazioneTotali, bool ok, long long scritte) {
    if (ok) {
        transazioneTotali.commitRetaining();
    } else {
        transazioneTotali.rollbackRetaining();
    }
    run.summary().addCount("cost-centre rows written", ok ? scritte : 0);
    if (!ok) {
        run.summary().addNote(
            "An insert failed (see the messages above): no cost-centre row of this run remains.");
    }
    return ok;
}

}  // namespace

std::string sqlPrimoIdSenzaTotali() {
    return std::string("SELECT COALESCE(MIN(p.ID),0) PRIMOID FROM OEE_LB_PRODUZIONI p WHERE ") +
           condizioneSenzaTotali;
}

std::string sqlProssimaNotte(std::int32_t primoId) {
    const std::string passato = "CAST(p.RIF_DATA_ORA_INIZIO AS DATE) < CURRENT_DATE";
    return "SELECT COALESCE(SUM(CASE WHEN " + passato +
           " THEN 1 ELSE 0 END),0) RIGHE, COUNT(DISTINCT CASE WHEN " + passato +
           " THEN CAST(p.RIF_DATA_ORA_INIZIO AS DATE) || '|' || p.ID_MACCHINA || '|' || "
           "p.ARTICOLO END) GRUPPI, COALESCE(SUM(CASE WHEN " +
           passato + " THEN 0 ELSE 1 END),0) DI_OGGI FROM OEE_LB_PRODUZIONI p WHERE p.ID >= " +
           std::to_string(primoId) +
           " AND NOT EXISTS (SELECT 1 FROM OEE_CENTRI_COSTO c WHERE c.ID_MACCHINA = "
           "p.ID_MACCHINA AND c.ARTICOLO = p.ARTICOLO AND CAST(c.DATA_ORA_INIZIO AS DATE) = "
           "CAST(p.RIF_DATA_ORA_INIZIO AS DATE))";
}

std::string sqlRigheTardive(std::int32_t primoId) {
    return "SELECT COUNT(*) TARDIVE FROM OEE_LB_PRODUZIONI p WHERE p.ID >= " +
           std::to_string(primoId) +
           " AND EXISTS (SELECT 1 FROM OEE_CENTRI_COSTO c WHERE c.ID_MACCHINA = p.ID_MACCHINA "
           "AND c.ARTICOLO = p.ARTICOLO AND CAST(c.DATA_ORA_INIZIO AS DATE) = "
           "CAST(p.RIF_DATA_ORA_INIZIO AS DATE))";
}

JobStatements statementsZurnoCentriCostoAutoID() {
    JobStatements statements;
    statements.archive = {sqlCentroCosto, sqlPrimoIdSenzaTotali(), sqlRigheTardive(0),
                          sqlTotaliSenzaTotali("0")};
    statements.reserved = tabelleRiservate;
    return statements;
}

bool ZurnoCentriCostoAutoID(Run& run) {
    const std::string lavoro = "ZurnoCentriCostoAutoID";
    auto riservata = RiservaTabelle(run, lavoro, tabelleRiservate);
    if (!riservata) {
        return false;
    }
    fb::Transaction& transazioneTotali = *riservata;
    fb::Statement inserimento(*run.archive(), transazioneTotali);
    inserimento.prepare(sqlCentroCosto);

    // Begun once the table is held: it sees the totals of a run that ended meanwhile.
    fb::Transaction transazioneLettura = NuovaTransazione(run.archive(), opzioniPredefinite);
    fb::Statement query(*run.archive(), transazioneLettura);
    query.prepare(sqlPrimoIdSenzaTotali());
    query.execute();
    query.fetch();
    const std::int32_t primoId = query.asInteger("PRIMOID");
    query.close();
    if (primoId == 0) {
        run.appendMemoLine(lavoro + ": no production row of a past day is waiting for its totals");
        return concludi(run, transazioneTotali, true, 0);
    }
    run.appendMemoLine(lavoro + ": production rows from ID " + std::to_string(primoId) +
                       " of the days before today without totals");
    // Rows that came after their day's totals were made: a day is totalled once.
    query.prepare(sqlRigheTardive(primoId));
    query.execute();
    query.fetch();
    const long long tardive = query.asInteger("TARDIVE");
    query.close();
    run.summary().addCount("production rows left out, their day already totalled", tardive);
    if (tardive > 0) {
        run.appendMemoLine(lavoro + ": " + std::to_string(tardive) + " production row(s) from ID " +
                           std::to_string(primoId) +
                           " left out: their day, machine and article already have totals");
    }
    query.prepare(sqlTotaliSenzaTotali(std::to_string(primoId)));
    query.execute();
    long long scritte = 0;
    const bool ok = inserisciGruppi(run, query, inserimento, scritte);
    return concludi(run, transazioneTotali, ok, scritte);
}

JobStatements statementsZurnoCentriCosto(std::int32_t Id) {
    const std::string primoId = std::to_string(Id);
    JobStatements statements;
    statements.archive = {sqlCentroCosto, sqlGuardia(primoId), sqlTotali(primoId)};
    statements.reserved = tabelleRiservate;
    return statements;
}

bool ZurnoCentriCosto(Run& run, std::int32_t Id) {
    const std::string primoId = std::to_string(Id);

    // Two runs at once would both pass the guard: the totals' table is held for the run, and the
    // guard's transaction below starts only once it is, so that it sees another run's totals.
    auto riservata = RiservaTabelle(run, "ZurnoCentriCosto Id " + primoId, tabelleRiservate);
    if (!riservata) {
        return false;
    }
    fb::Transaction& transazioneTotali = *riservata;
    fb::Statement inserimento(*run.archive(), transazioneTotali);
    inserimento.prepare(sqlCentroCosto);

    // One query, on one transaction, serves the guard and the grouping: both see the same rows.
    fb::Transaction transazioneLettura = NuovaTransazione(run.archive(), opzioniPredefinite);
    fb::Statement query(*run.archive(), transazioneLettura);
    const std::string guardia = sqlGuardia(primoId);
    query.prepare(guardia);
    query.execute();
    query.fetch();
    if (query.asInteger("TOT") > 0) {
        const std::string rifiuto =
            "ZurnoCentriCosto Id " + primoId + " errore: trovati altri ID già importati";
        refuse(run, rifiuto, RefusalLog::RUN_LOG_TOO);
        run.appendMemoLine(guardia);
        return false;
    }

    query.close();
    query.prepare(sqlTotali(primoId));
    query.execute();
    long long scritte = 0;
    const bool ok = inserisciGruppi(run, query, inserimento, scritte);
    return concludi(run, transazioneTotali, ok, scritte);
}

}  // namespace corvane::jobs
