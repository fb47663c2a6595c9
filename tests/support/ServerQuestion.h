#pragma once
/// The dialog as the archive asks for its server when dati.ini names none, for the tests of each
/// front end's dialog.

#include <string>

#include "platform/ui/DialogForm.h"

namespace corvane::test {

inline const std::string SERVER_QUESTION =
    "Inserire il nome del computer e la lettera della sua\r\n"
    "unità disco dove risulta ospitato (o sarà ospitato) il database";

inline ui::DialogForm serverQuestion() {
    ui::DialogForm form;
    form.caption = "Non trovato dati.ini";
    form.label1Caption = SERVER_QUESTION;
    form.font = {"Arial", 8, true};
    form.label1.top -= 10;
    form.edit1Text = "";
    return form;
}

}  // namespace corvane::test
