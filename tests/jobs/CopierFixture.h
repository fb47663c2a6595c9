#pragma once
/// The table copier on its own, on the shared archive and source fixture: the archive of the
/// kind the test is run with (embedded, or through the server on loopback), the source, and the
/// memo lines the copier writes. No main form is involved. Tests are written with TEST_P and
/// instantiated with `archiveKinds`.

#include <memory>
#include <string>
#include <vector>

#include "jobs/SourceFixture.h"
#include "jobs/TableCopier.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"

namespace corvane::test {

class CopierFixture : public SourceFixture {
protected:
    void SetUp() override;

    /// Copies the open `query` into `table`.
    jobs::CopyCounts copy(source::Query& query, const std::string& table);
    /// Opens `sql` on the source and copies it into `table`.
    jobs::CopyCounts copy(const std::string& sql, const std::string& table);
    /// The memo's lines from line `first` on, joined by '\n'.
    std::string memoText(std::size_t first = 0) const;

    /// Points the source connection at the PostgreSQL cluster listening on `port`.
    void usePostgres(const std::string& port);

    /// A copier on the same archive and memo that sends at most `rowsPerBlock` rows a request.
    jobs::TableCopier copierWithBlocksOf(std::size_t rowsPerBlock);

    source::Connection sourceConnection;
    std::vector<std::string> memo;
    std::unique_ptr<jobs::TableCopier> copier;
};

}  // namespace corvane::test
