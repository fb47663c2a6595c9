#pragma once
/// The connector's open-only mode, which a check of the site sets once before it connects to
/// anything: a database that is missing or cannot be opened is never created (the connector says
/// that a run would create it, empty), and "dati.ini" is never written, even when the server
/// dialog is answered. Off by default: a run opens or creates as it always has.

namespace corvane {

void setSoloApertura(bool soloApertura);
bool soloApertura();

}  // namespace corvane
