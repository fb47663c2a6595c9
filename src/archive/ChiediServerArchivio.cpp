/*
 * Finds which server holds a folder's database: the name stored in the folder's dati.ini wins, and
 * only without one is a dialog shown, whose accepted answer is stored so that the next call finds
 * it.
 */
#include "archive/ChiediServerArchivio.h"

#include "archive/Connector.h"
#include "archive/TZevIn2Form.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Desktop.h"

namespace corvane {

ServerArchivio ChiediServerArchivio(const std::string& cartella, ui::Desktop* desktop,
                                    const ConnectorOptions& opzioni) {
    // The file name is appended directly, so cartella must end with its separator.
    rtl::IniFile dati(cartella + "dati.ini");
    ServerArchivio risposta;
    risposta.nomeServer = dati.readString("CONFIG", "Nome Server", "");
    risposta.letteraDisco = dati.readString("CONFIG", "Lettera Disco Server", "");
    // The name alone decides: an empty disk letter is returned as it is, without asking.
    if (!risposta.nomeServer.empty()) {
        return risposta;
    }

    mostra(desktop, "Non trovato dati.ini");
    TZevIn2Form dialogo;
    dialogo.form.caption = "Non trovato dati.ini";
    dialogo.form.label1Caption =
        "Inserire il nome del computer e la lettera della sua\r\n"
        "unità disco dove risulta ospitato (o sarà ospitato) il database";
    dialogo.form.font = ui::DialogFont{"Arial", 8, true};
    dialogo.form.label1.top -= 10;
    dialogo.form.edit1Text.clear();
    if (desktop != nullptr) {
        desktop->showDialog(dialogo.form);
    }

    // A check answers for the run without changing what the run would find.
    if (dialogo.Esito == 1 && !opzioni.soloApertura) {
        risposta.nomeServer = dialogo.form.edit1Text;
        risposta.letteraDisco = dialogo.form.edit2Text;
        dati.writeString("CONFIG", "Nome Server", risposta.nomeServer);
        // The letter is optional; left empty, its key is not written.
        if (!risposta.letteraDisco.empty()) {
            dati.writeString("CONFIG", "Lettera Disco Server", risposta.letteraDisco);
        }
    }
    // Without an accepted answer the name is still empty, which ApriArchivio takes as no server to
    // try.
    return risposta;
}

}  // namespace corvane
