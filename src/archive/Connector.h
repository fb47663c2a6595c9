#pragma once
/// Finding, connecting to and creating a Firebird database from a folder and a file name. The
/// server that hosts it is learnt from "dati.ini" in the database's folder (section "CONFIG");
/// when that names no server the person is asked with the server dialog, and the answer is
/// written back. Messages and the dialog go through `desktop` (none: not shown, the dialog counts
/// as closed). Without a user name and password the administrator account of the options
/// (ConnectorOptions.h) is used. A failed connection to a server is not reported (creation is tried
/// instead) unless the server let the whole wait pass; a database on this machine's disks follows
/// ArchivioLocale.h. Each step has its header and its file; this header gathers them.

#include "archive/ApriArchivio.h"
#include "archive/ChiediServerArchivio.h"
#include "archive/ConnectorOptions.h"
#include "archive/ConnettiOCreaArchivio.h"
#include "archive/ConvertiPercorsoCondiviso.h"
