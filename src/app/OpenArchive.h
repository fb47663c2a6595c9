#pragma once
/// The start-up's way to the archive: the configured user's "Archivio" setting (see
/// settings/ArchiveSetting.h), then the archive it names, opened (or created when missing) through
/// the connector, whose messages and server dialog go to `desktop`. When the archive cannot be
/// reached the result says why, in one sentence; nothing is shown for it here, so that each
/// caller says it in its own way.

#include <memory>
#include <string>

#include "archive/ConnectorOptions.h"
#include "platform/firebird/Database.h"
#include "settings/ArchiveSetting.h"
#include "settings/TZevIni22.h"

namespace corvane {

namespace ui {
class Desktop;
}

struct ArchiveOpening {
    std::unique_ptr<fb::Database> database;  // connected; null when `problem` says why not
    std::string problem;
};

/// The connector works with the service's options (TZevIni22::connectorOptions).
ArchiveOpening openArchive(TZevIni22& settings, ui::Desktop* desktop);
/// The same from a setting already looked up, with the connector's `options`.
ArchiveOpening openArchive(const ArchiveSetting& archivio, ui::Desktop* desktop,
                           const ConnectorOptions& options);

}  // namespace corvane
