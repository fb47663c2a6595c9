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

}  // namespace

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
    bool ok = true;
    long long scritte = 0;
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

}  // namespace corvane::jobs
