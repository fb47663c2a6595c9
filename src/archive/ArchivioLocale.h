#pragma once
/// A database on this machine's own disks (a name without a server): opened when its file is
/// there, created when it is not. An existing file is never created over: when it cannot be
/// opened (not a database, not readable here) the message names it. A file held
/// by another process is reached through the server on this machine when one runs and can open
/// it; otherwise it is tried again for a few seconds, and then the message names it and says that
/// another process holds it. A path the system cannot resolve (a loop of symbolic links) is named
/// the same way. Creation goes to a temporary name beside the final one, moved into place once
/// complete, so a run killed meanwhile leaves no half-made archive under the final name; a leftover
/// temporary file is ignored. Without the embedded engine nothing local can be opened or created:
/// NoEmbeddedEngine says so, and the connector's next attempt may still reach a server.

#include <string>

#include "archive/Connector.h"
#include "platform/firebird/Database.h"
#include "platform/rtl/Error.h"

namespace corvane {

namespace ui {
class Desktop;
}

/// A local database that this machine cannot open or create at all, its client having no embedded
/// engine: no database that is merely missing. what() is one sentence naming the database;
/// reason() the clause that an attempt's account gives ("the Firebird embedded engine ... is not
/// installed").
class NoEmbeddedEngine : public Error {
public:
    explicit NoEmbeddedEngine(const std::string& nome);
    const std::string& reason() const { return why; }

private:
    std::string why;
};

/// With IfMissing::FAIL a missing file is not created: false, the message naming it. With
/// `soloApertura` (ConnectorOptions) it is not either: false, the message saying that a run would
/// create it. Raises NoEmbeddedEngine when this machine has no engine. When it fails, `perche`
/// (when given) says why, as a clause about the file ("it exists but ...").
bool apriOCreaArchivioLocale(fb::Database& database, const std::string& nome,
                             const fb::AttachmentOptions& parametri, ui::Desktop* desktop,
                             IfMissing ifMissing, bool soloApertura, std::string* perche = nullptr);

/// True when something is at the local path `nome`, or the path cannot be examined.
bool presenteInLocale(const std::string& nome);

}  // namespace corvane
