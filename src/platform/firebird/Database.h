#pragma once
/// A connection object for one Firebird database, used in place: it is created empty, then
/// connected (attach) or created, disconnected and connected again. A name that is a local path
/// opens through the embedded engine, "host:path" or "host:alias" through a server.
/// The database keeps a non-owning registry of the Transaction values made on it: disconnecting
/// rolls back each one that is still active (they can be started again once it is connected
/// again), and destruction also detaches them, so a Transaction that outlives its Database is
/// harmless (it is inactive and refuses to start). Not copyable or movable: transactions and
/// statements point to it. Errors are FirebirdError with the server's message.

#include <string>
#include <vector>

#include "platform/firebird/FbRef.h"

namespace Firebird {
class IAttachment;
}

namespace corvane::fb {

struct TransactionState;

/// What a connection is made with. Attaching uses the credentials, the role and the character
/// set; creating also uses the page size and the SQL dialect (the role is not used there).
/// An empty user or password is left out, so that the client's defaults apply.
struct AttachmentOptions {
    std::string user;
    std::string password;
    std::string role;
    std::string characterSet = "UTF8";
    int pageSize = 4096;
    int sqlDialect = 3;
    /// Seconds a server may take to answer an attach or a create; 0 leaves the client's own
    /// (unbounded) wait. The embedded engine has nothing to wait for.
    int connectTimeoutSeconds = 0;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Attaches to `name`. Throws when already connected.
    void connect(const std::string& name, const AttachmentOptions& options);
    /// Creates the database `name` (its default character set is the options' one) and stays
    /// attached to it. The name is passed as a value, so quotes in it cannot change what is
    /// asked. Throws when already connected.
    void create(const std::string& name, const AttachmentOptions& options);
    /// Rolls back every active transaction, then detaches. Does nothing when not connected.
    void disconnect();
    bool isConnected() const;
    /// The name of the last connect() or create() attempt, successful or not.
    const std::string& name() const { return databaseName; }

    /// The server part of a database name ("SRV" of "SRV:D:\\dati\\a.fdb", "host/3051" of
    /// "host/3051:/data/a.fdb"); empty for a local name (a single letter before ':' is a drive).
    static std::string serverOf(const std::string& name);

    /// The attachment; null when not connected.
    Firebird::IAttachment* getHandle() const { return attachment.getHandle(); }
    /// Changes every time the object attaches, so that a statement can tell that the connection
    /// it was prepared on is gone (the client must not be asked to close its handles then).
    unsigned long attachmentSerial() const { return serial; }

private:
    friend struct TransactionState;

    /// Checks that no connection is open and records the name about to be tried.
    void beginAttempt(const std::string& name);
    void attach(Firebird::IAttachment* attached);

    FbRef<Firebird::IAttachment> attachment;
    unsigned long serial = 0;
    std::string databaseName;
    // Every transaction made on this object, active or not; each removes itself when it goes.
    std::vector<TransactionState*> transactions;
};

}  // namespace corvane::fb
