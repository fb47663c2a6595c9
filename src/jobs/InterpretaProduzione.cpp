// The interpretation of the cutting machine's copied records: read back in ID order, each cut
// document becomes a production row and its size rows, each time document sets the cutting time
// of its lay; all of it in the transaction of the copy, which the caller ends.

#include "jobs/InterpretaProduzione.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "jobs/DataOraDaUnix.h"
#include "jobs/ProductionBlock.h"
#include "jobs/ProductionDocument.h"
#include "jobs/ProgressMeter.h"
#include "jobs/RowFault.h"
#include "jobs/Run.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/IncMilliSecond.h"
#include "platform/rtl/IntConv.h"
#include "platform/rtl/TextCase.h"
#include "platform/xml/Document.h"

namespace corvane::jobs {

namespace {

constexpr std::size_t lunghezzaArticolo = 30;

const char* const sqlProduzione =
    "INSERT INTO OEE_LB_PRODUZIONI (ID, ID_MACCHINA, IDOEE, LAY_ID, ARTICOLO, TOTALE_TAGLIE, "
    "TOTALE_PAIA, TOTALE_PEZZI, TOTALE_TEMPO, RIF_DATA_ORA_INIZIO, RIF_DATA_ORA_FINE) VALUES "
    "(gen_id(IDOEE_LB_PRODUZIONICOUNTER, 1), :ID_MACCHINA, :IDOEE, :LAY_ID, :ARTICOLO, "
    ":TOTALE_TAGLIE, :TOTALE_PAIA, :TOTALE_PEZZI, :TOTALE_TEMPO, :RIF_DATA_ORA_INIZIO, "
    ":RIF_DATA_ORA_FINE)";
const char* const sqlTaglia =
    "INSERT INTO OEE_LB_PRODUZIONI_RIGHE (ID, ID_MACCHINA, LAY_ID, ARTICOLO, TAGLIA, "
    "TOTALE_PAIA, TOTALE_PEZZI) VALUES (gen_id(IDOEE_LB_PROD_RIGHECOUNTER, 1), :ID_MACCHINA, "
    ":LAY_ID, :ARTICOLO, :TAGLIA, :TOTALE_PAIA, :TOTALE_PEZZI)";
const char* const sqlTempo =
    "UPDATE OEE_LB_PRODUZIONI SET TOTALE_TEMPO = :TOTALE_TEMPO, RIF_DATA_ORA_FINE = "
    ":RIF_DATA_ORA_FINE WHERE LAY_ID=:LAY_ID AND ID_MACCHINA=:ID_MACCHINA";

std::string sqlRilettura(const std::string& macchina, const std::string& ultimoId) {
    return "SELECT * FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = " + macchina + " AND ID > " +
           ultimoId + " ORDER BY ID";
}

// The three statements of the interpretation, prepared once on the job transaction, with their
// parameters looked up once.
struct Scritture {
    Scritture(fb::Database& database, fb::Transaction& transazione)
        : produzione(database, transazione),
          taglia(database, transazione),
          tempo(database, transazione) {
        produzione.prepare(sqlProduzione);
        taglia.prepare(sqlTaglia);
        tempo.prepare(sqlTempo);
        produzioneMacchina = produzione.parameterIndex("ID_MACCHINA");
        produzioneIdOee = produzione.parameterIndex("IDOEE");
        produzioneLay = produzione.parameterIndex("LAY_ID");
        produzioneArticolo = produzione.parameterIndex("ARTICOLO");
        produzioneTaglie = produzione.parameterIndex("TOTALE_TAGLIE");
        produzionePaia = produzione.parameterIndex("TOTALE_PAIA");
        produzionePezzi = produzione.parameterIndex("TOTALE_PEZZI");
        produzioneTempo = produzione.parameterIndex("TOTALE_TEMPO");
        produzioneInizio = produzione.parameterIndex("RIF_DATA_ORA_INIZIO");
        produzioneFine = produzione.parameterIndex("RIF_DATA_ORA_FINE");
        tagliaMacchina = taglia.parameterIndex("ID_MACCHINA");
        tagliaLay = taglia.parameterIndex("LAY_ID");
        tagliaArticolo = taglia.parameterIndex("ARTICOLO");
        tagliaTaglia = taglia.parameterIndex("TAGLIA");
        tagliaPaia = taglia.parameterIndex("TOTALE_PAIA");
        tagliaPezzi = taglia.parameterIndex("TOTALE_PEZZI");
        tempoTempo = tempo.parameterIndex("TOTALE_TEMPO");
        tempoFine = tempo.parameterIndex("RIF_DATA_ORA_FINE");
        tempoLay = tempo.parameterIndex("LAY_ID");
        tempoMacchina = tempo.parameterIndex("ID_MACCHINA");
    }

    fb::Statement produzione;
    fb::Statement taglia;
    fb::Statement tempo;
    std::size_t produzioneMacchina, produzioneIdOee, produzioneLay, produzioneArticolo,
        produzioneTaglie, produzionePaia, produzionePezzi, produzioneTempo, produzioneInizio,
        produzioneFine;
    std::size_t tagliaMacchina, tagliaLay, tagliaArticolo, tagliaTaglia, tagliaPaia, tagliaPezzi;
    std::size_t tempoTempo, tempoFine, tempoLay, tempoMacchina;
};

// The interpretation of the read-back rows. A cut document's rows go to the archive in one
// request (ProductionBlock); every row is still guarded on its own: a failure goes to the memo
// and the work goes on, so that one run shows every failure at once.
class Interpretazione {
public:
    Interpretazione(Run& run, Scritture& scritture, fb::Transaction& transazione,
                    std::int32_t macchina)
        : run(run), scritture(scritture), blocco(*run.archive(), transazione), macchina(macchina) {}

    /// How the memo and the errors name a record, so that the operator can find it.
    std::string record(const std::string& id) const {
        return "OEE_PRODUCTION_DATA ID " + id + " (ID_MACCHINA " + std::to_string(macchina) + ")";
    }

    void riga(const std::string& testo, const std::string& id) {
        idCorrente = id;
        bool letto = false;
        switch (jobs::documentKind(testo)) {
            case jobs::DocumentKind::CUT:
                letto = taglio(testo, id);
                break;
            case jobs::DocumentKind::TIME:
                letto = tempo(testo);
                break;
            case jobs::DocumentKind::OTHER:
                break;
        }
        if (!letto) {
            saltato(testo, id);
        }
    }

    bool riuscito() const { return ok; }
    long long documenti = 0;
    long long produzioni = 0;
    long long taglie = 0;
    long long tempi = 0;
    long long saltati = 0;

private:
    // Which texts are documents does not change; that one was passed over is not kept silent.
    void saltato(const std::string& testo, const std::string& id) {
        ++saltati;
        if (jobs::holdsMachineRoot(testo)) {
            run.appendMemoLine("OEE_PRODUCTION_DATA ID " + id +
                               ": passed over: not a cut or time document as the machine "
                               "writes them");
        }
    }

    void fallito(const std::string& messaggio) {
        const std::string riga = record(idCorrente) + ": " + messaggio;
        run.appendMemoLine(riga);
        run.summary().setError(riga);
        ok = false;
    }

    bool esegui(fb::Statement& statement) {
        try {
            statement.execute();
            return true;
        } catch (const std::exception& error) {
            // A statement cancelled by a stop, or refused for want of memory, is not the fault of
            // its record, and the document's other statements would only fail the same way.
            if (failureEndsTheJob()) {
                throw;
            }
            fallito(error.what());
            return false;
        }
    }

    bool taglio(const std::string& testo, const std::string& id) {
        const auto letto = jobs::readCutDocument(documento, testo);
        if (!letto) {
            return false;
        }
        ++documenti;
        CutRows righe;
        righe.macchina = macchina;
        righe.layId = letto->layId;
        righe.articolo = rtl::codePointPrefix(letto->article, lunghezzaArticolo);
        try {
            std::int64_t paia = 0;
            for (const auto& [taglia, minimo] : letto->minimumPieces) {
                righe.taglie.push_back(
                    {taglia, minimo, rtl::toInt32(letto->sumPieces.at(taglia), "TOTALE_PEZZI")});
                paia += minimo;
            }
            // The lay's start is worked out only now, after its size rows.
            const rtl::DateTime inizio = DataOraDaUnix(rtl::strToInt(letto->layId));
            righe.produzione =
                ProductionRow{id, letto->distinctSizes, rtl::toInt32(paia, "TOTALE_PAIA"),
                              rtl::toInt32(letto->totalPieces, "TOTALE_PEZZI"), inizio};
        } catch (...) {
            // A value that stops the job stops it after the size rows before it were written.
            scrivi(righe);
            throw;
        }
        scrivi(righe);
        return true;
    }

    // A document's rows, in requests of at most ProductionBlock::mostSizeRows size rows, the
    // production row with the last.
    void scrivi(const CutRows& righe) {
        const std::size_t totale = righe.taglie.size();
        std::size_t primo = 0;
        do {
            const std::size_t quante = std::min(ProductionBlock::mostSizeRows, totale - primo);
            const bool produzione = primo + quante == totale && righe.produzione.has_value();
            if (quante > 0 || produzione) {
                invia(righe, primo, quante, produzione);
            }
            primo += quante;
        } while (primo < totale);
    }

    void invia(const CutRows& righe, std::size_t primo, std::size_t quante, bool produzione) {
        if (!blocco.available()) {
            unoAllaVolta(righe, primo, quante, produzione);
            return;
        }
        std::vector<RefusedRow> rifiutate;
        try {
            rifiutate = blocco.send(righe, primo, quante, produzione);
        } catch (const std::exception&) {
            if (failureEndsTheJob()) {
                throw;
            }
            // A value the archive cannot take into its column refuses the whole request before
            // any row is written: the rows go one by one, so that the statement at fault is named
            // with the server's message and the others are written.
            unoAllaVolta(righe, primo, quante, produzione);
            return;
        }
        taglie += static_cast<long long>(quante);
        produzioni += produzione ? 1 : 0;
        for (const RefusedRow& rifiutata : rifiutate) {
            (rifiutata.row < righe.taglie.size() ? taglie : produzioni) -= 1;
            try {
                blocco.sendAlone(righe, rifiutata);
                fallito("refused among its document's rows, taken when sent alone");
            } catch (const std::exception& error) {
                if (failureEndsTheJob()) {
                    throw;
                }
                fallito(error.what());
            }
        }
    }

    // The single statements, as the rows went before they were sent together.
    void unoAllaVolta(const CutRows& righe, std::size_t primo, std::size_t quante,
                      bool produzione) {
        fb::Statement& riga = scritture.taglia;
        for (std::size_t i = primo; i < primo + quante; ++i) {
            const SizeRow& taglia = righe.taglie[i];
            riga.setInt(scritture.tagliaMacchina, righe.macchina);
            riga.setText(scritture.tagliaLay, righe.layId);
            riga.setText(scritture.tagliaArticolo, righe.articolo);
            riga.setText(scritture.tagliaTaglia, taglia.taglia);
            riga.setInt(scritture.tagliaPaia, taglia.paia);
            riga.setInt(scritture.tagliaPezzi, taglia.pezzi);
            taglie += esegui(riga) ? 1 : 0;
        }
        if (!produzione) {
            return;
        }
        const ProductionRow& valori = *righe.produzione;
        fb::Statement& statement = scritture.produzione;
        statement.setInt(scritture.produzioneMacchina, righe.macchina);
        statement.setText(scritture.produzioneIdOee, valori.idOee);
        statement.setText(scritture.produzioneLay, righe.layId);
        statement.setText(scritture.produzioneArticolo, righe.articolo);
        statement.setInt(scritture.produzioneTaglie, valori.taglie);
        statement.setInt(scritture.produzionePaia, valori.paia);
        statement.setInt(scritture.produzionePezzi, valori.pezzi);
        statement.setTimestamp(scritture.produzioneInizio, valori.inizio);
        statement.setInt(scritture.produzioneTempo, 0);
        statement.setTimestamp(scritture.produzioneFine, valori.inizio);
        produzioni += esegui(statement) ? 1 : 0;
    }

    bool tempo(const std::string& testo) {
        const auto letto = jobs::readTimeDocument(documento, testo);
        if (!letto) {
            return false;
        }
        ++documenti;
        fb::Statement& aggiornamento = scritture.tempo;
        aggiornamento.setInt(scritture.tempoMacchina, macchina);
        aggiornamento.setText(scritture.tempoLay, letto->layId);
        const std::int32_t secondi = rtl::strToInt(letto->cutTime);
        aggiornamento.setInt(scritture.tempoTempo, secondi);
        aggiornamento.setTimestamp(scritture.tempoFine,
                                   rtl::incMilliSecond(DataOraDaUnix(rtl::strToInt(letto->layId)),
                                                       std::int64_t{secondi} * 1000));
        // A time document whose lay has no production row changes nothing: it is not applied.
        tempi += esegui(aggiornamento) && aggiornamento.affectedRows() > 0 ? 1 : 0;
        return true;
    }

    Run& run;
    Scritture& scritture;
    ProductionBlock blocco;
    std::int32_t macchina;
    std::string idCorrente;   // the record being interpreted
    xml::Document documento;  // one for the whole run, reloaded for every document
    bool ok = true;
};

}  // namespace

ConteggiProduzione InterpretaProduzione(Run& run, fb::Transaction& transazione,
                                        std::int32_t IdOEEImport, std::int32_t NrMacchina) {
    const std::string macchina = std::to_string(NrMacchina);
    const std::string ultimoId = std::to_string(IdOEEImport);
    Scritture scritture(*run.archive(), transazione);
    Interpretazione interpretazione(run, scritture, transazione, NrMacchina);

    // Read back in the copy's own transaction, which sees the copied records before they are
    // committed; the writes never touch OEE_PRODUCTION_DATA, so the cursor is not disturbed.
    fb::Statement rilettura(*run.archive(), transazione);
    rilettura.prepare(sqlRilettura(macchina, ultimoId));
    rilettura.execute();
    // Records read, production rows added, and records that were no document of the machine's.
    ProgressMeter avanzamento(run.desktop(), "OEE_PRODUCTION_DATA records");
    std::size_t letti = 0;
    while (rilettura.fetch()) {
        ++letti;
        avanzamento.update(letti, static_cast<std::size_t>(interpretazione.produzioni),
                           letti - static_cast<std::size_t>(interpretazione.documenti));
        const std::string testo = rilettura.asString("DATAXML");
        const std::string id = rilettura.asString("ID");
        try {
            interpretazione.riga(testo, id);
        } catch (const std::exception& error) {
            // The operator has to find the record that stopped the run among thousands.
            throw Error(interpretazione.record(id) + ": " + error.what());
        }
    }

    const bool ok = interpretazione.riuscito();
    return {ok,
            interpretazione.documenti,
            interpretazione.produzioni,
            interpretazione.taglie,
            interpretazione.tempi,
            interpretazione.saltati};
}

std::vector<std::string> statementsInterpretaProduzione(std::int32_t IdOEEImport,
                                                        std::int32_t NrMacchina) {
    return {sqlProduzione, sqlTaglia, sqlTempo,
            sqlRilettura(std::to_string(NrMacchina), std::to_string(IdOEEImport)),
            ProductionBlock::requestText(1, true)};
}

}  // namespace corvane::jobs
