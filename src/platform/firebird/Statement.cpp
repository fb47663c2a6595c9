/*
 * Runs one SQL statement on a Firebird connection: prepare, bind values, execute, fetch rows and
 * read fields by name. prepare() turns named markers into positions and sets up the input and
 * output messages; run() sends the first and receives results through the second, either from a
 * cursor or as one row. Reading a field needs a current row, which fetch() provides in both cases.
 * All state lives in Impl, which remembers the connection it was prepared on, so that its handles
 * are not used after that connection has gone.
 */
#include "platform/firebird/Statement.h"

#include "platform/firebird/Client.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/InputMessage.h"
#include "platform/firebird/IscDateTime.h"
#include "platform/firebird/NamedParameters.h"
#include "platform/firebird/OperationCancel.h"
#include "platform/firebird/OutputRow.h"
#include "platform/firebird/Transaction.h"
#include "platform/firebird/TransactionState.h"

namespace corvane::fb {

// Refers to the Database without owning it, so the Database must outlive the statement; the
// transaction state is shared and stays alive as long as this does.
struct Statement::Impl {
    Impl(Database& database, const Transaction& transaction)
        : database(database), transaction(transaction.state), input(status), output(status) {
        // The member is tested through this-> because the constructor's parameter has the same
        // name and would hide it.
        if (!this->transaction) {
            throw FirebirdError("Transaction is not active");
        }
    }

    Database& database;
    std::shared_ptr<TransactionState> transaction;
    // Must stay declared before input and output, whose constructors take it; members are
    // initialised in the order of declaration.
    Status status;
    FbRef<Firebird::IStatement> statement;
    FbRef<Firebird::IResultSet> cursor;
    bool hasCursor = false;
    NamedParameters parameters;
    InputMessage input;
    OutputRow output;
    bool rowCurrent = false;
    // A statement that returns one row without a cursor (RETURNING, EXECUTE PROCEDURE) has it
    // ready after execute(); the first fetch() makes it current, like a query's first row.
    bool rowPending = false;
    // The connection the statement was prepared on.
    unsigned long preparedOn = 0;

    /// True when the statement's handles belong to a connection that has gone away: the client
    /// then only lets them go (asking it to close them would touch the freed connection).
    bool orphaned() const {
        // Being connected is not enough: after a reconnect the database is connected again, but
        // its serial no longer equals preparedOn.
        return !database.isConnected() || database.attachmentSerial() != preparedOn;
    }

    Firebird::IAttachment* attachment() const {
        if (!database.isConnected()) {
            throw FirebirdError("Database not connected");
        }
        return database.getHandle();
    }
    void requireConnection() const {
        // With nothing prepared this passes, so methods that need a statement call
        // requirePrepared() first.
        if (statement.isValid() && orphaned()) {
            throw FirebirdError("Database not connected: the statement's connection was closed");
        }
    }
    Firebird::ITransaction* activeTransaction() const { return transaction->active(); }
    void requirePrepared() const {
        if (!statement.isValid()) {
            throw FirebirdError("Statement is not prepared");
        }
    }

    void closeCursor() noexcept {
        // The flags are cleared before the cursor is looked at, because a row returned without a
        // cursor has to be dropped as well.
        rowCurrent = false;
        rowPending = false;
        if (!cursor.isValid()) {
            return;
        }
        FbRef<Firebird::IResultSet> closing = std::move(cursor);
        // The server closes a cursor itself when its transaction ends; then only the handle
        // remains to let go.
        if (!orphaned() && status.tryRun([&](auto* s) { closing->close(s); })) {
            // A successful close also releases the handle, so the reference must be forgotten or
            // it would be released twice. After a failure the reference lets go of it.
            closing.forget();
        }
    }

    void unprepare() noexcept {
        // The cursor goes before the statement it was opened from.
        closeCursor();
        input.clear();
        output.clear();
        parameters = {};
        if (statement.isValid()) {
            FbRef<Firebird::IStatement> freeing = std::move(statement);
            if (!orphaned() && status.tryRun([&](auto* s) { freeing->free(s); })) {
                freeing.forget();
            }
        }
    }

    std::size_t column(std::string_view name) const {
        std::optional<std::size_t> found = output.find(name);
        if (!found) {
            throw FirebirdError("Field " + std::string(name) + " not found");
        }
        // An unknown field is reported first, whether or not there is a row.
        if (!rowCurrent) {
            throw FirebirdError("There is no current row for field " + std::string(name) +
                                ": no row was fetched, or the last one was passed");
        }
        return *found;
    }

    /// Executes with the bound values, opening a cursor or taking the one row the statement
    /// answers with.
    void run(bool withCursor) {
        // These checks come before closeCursor(), so a call they refuse leaves the earlier cursor
        // and row as they were.
        requirePrepared();
        requireConnection();
        Firebird::IAttachment* attached = attachment();
        Firebird::ITransaction* active = activeTransaction();
        closeCursor();
        input.build(attached, active);
        Firebird::IMessageMetadata* inputs = input.metadata();
        unsigned char* inputBuffer = inputs ? input.buffer() : nullptr;
        Firebird::IMessageMetadata* outputs = output.metadata();
        // Declared in the function's scope so that it covers both server calls below.
        OperationCancel cancelOnStop(attached);
        if (withCursor) {
            cursor.reset(status.run([&](auto* s) {
                return statement->openCursor(s, active, inputs, inputBuffer, outputs, 0);
            }));
            return;
        }
        bool returnsRow = output.count() > 0;
        status.run([&](auto* s) {
            statement->execute(s, active, inputs, inputBuffer, returnsRow ? outputs : nullptr,
                               returnsRow ? output.buffer() : nullptr);
        });
        // Set only after success. If execute throws, it keeps the false that closeCursor() gave
        // it.
        rowPending = returnsRow;
    }

    BlobContext blobs() {
        requireConnection();
        return {status, database.getHandle(), transaction->handle.getHandle()};
    }
};

Statement::Statement(Database& database, Transaction& transaction)
    : impl(std::make_unique<Impl>(database, transaction)) {}

Statement::~Statement() {
    impl->unprepare();
}

void Statement::prepare(std::string_view sql, ParameterMarks marks) {
    // The old statement goes first, so a failure further down leaves nothing prepared rather than
    // the previous text.
    impl->unprepare();
    Firebird::IAttachment* attachment = impl->attachment();
    NamedParameters parsed = marks == ParameterMarks::MARKERS_ONLY
                                 ? NamedParameters::parseMarkers(sql)
                                 : NamedParameters::parse(sql);
    // The server reads the catalogue in the statement's transaction, so it must be running.
    Firebird::ITransaction* transaction = impl->activeTransaction();
    // The 3 is the SQL dialect, in which double quotes delimit names, as sqlIdentifier() writes
    // them.
    impl->statement.reset(impl->status.run([&](auto* s) {
        return attachment->prepare(s, transaction, static_cast<unsigned>(parsed.sql.size()),
                                   parsed.sql.c_str(), 3,
                                   Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    }));
    // Must be set before the block below: if that fails, unprepare() compares this serial, and
    // with an old value it would take the new statement for an orphan and not free it on the
    // server.
    impl->preparedOn = impl->database.attachmentSerial();
    try {
        impl->status.run([&](auto* s) {
            impl->hasCursor = impl->statement->getFlags(s) & Firebird::IStatement::FLAG_HAS_CURSOR;
            FbRef<Firebird::IMessageMetadata> inputs(impl->statement->getInputMetadata(s));
            // A mismatch would bind values to the wrong places, so three server parameters against
            // two markers found is refused here.
            if (inputs->getCount(s) != parsed.positions.size()) {
                throw FirebirdError("The statement has " + std::to_string(inputs->getCount(s)) +
                                    " parameters but " + std::to_string(parsed.positions.size()) +
                                    " markers were found in its text");
            }
            impl->input.reset(inputs.getHandle(), parsed.positions, parsed.count());
            impl->output.reset(
                FbRef<Firebird::IMessageMetadata>(impl->statement->getOutputMetadata(s)));
        });
    } catch (...) {
        impl->unprepare();
        throw;
    }
    // Stored last, so the names are available only for a statement that was fully prepared.
    impl->parameters = std::move(parsed);
}

bool Statement::isPrepared() const {
    return impl->statement.isValid();
}

const std::vector<std::string>& Statement::parameterNames() const {
    return impl->parameters.names;
}

std::size_t Statement::parameterCount() const {
    return impl->parameters.count();
}

std::optional<std::size_t> Statement::findParameter(std::string_view name) const {
    return impl->parameters.find(name);
}

std::size_t Statement::parameterIndex(std::string_view name) const {
    std::optional<std::size_t> found = findParameter(name);
    if (!found) {
        throw FirebirdError("Parameter " + std::string(name) + " not found");
    }
    return *found;
}

// Bind after prepare(), which clears the input and sets it up anew.
void Statement::setText(std::size_t parameter, std::string_view value) {
    impl->input.setText(parameter, value);
}

bool Statement::holds(std::string_view name, std::string_view text) const {
    return impl->input.holds(parameterIndex(name), text);
}

void Statement::setInt(std::size_t parameter, std::int32_t value) {
    impl->input.setInt(parameter, value);
}

void Statement::setDouble(std::size_t parameter, double value) {
    impl->input.setDouble(parameter, value);
}

void Statement::setDate(std::size_t parameter, rtl::DateTime value) {
    impl->input.setDate(parameter, toIscDate(value));
}

void Statement::setTimestamp(std::size_t parameter, rtl::DateTime value) {
    impl->input.setTimestamp(parameter, toIscTimestamp(value));
}

void Statement::setTimestamp(std::size_t parameter, rtl::DayAndTime value) {
    impl->input.setTimestamp(parameter, toIscTimestamp(value));
}

void Statement::setNull(std::size_t parameter) {
    impl->input.setNull(parameter);
}

void Statement::execute() {
    impl->run(impl->hasCursor);
}

// Takes the row straight into the output buffer even when the statement could open a cursor;
// fetch() then gives it once.
void Statement::executeSingleton() {
    impl->run(false);
}

std::string Statement::plan() const {
    impl->requirePrepared();
    impl->requireConnection();
    const char* text =
        impl->status.run([&](auto* s) { return impl->statement->getPlan(s, false); });
    return text != nullptr ? std::string(text) : std::string();
}

std::uint64_t Statement::affectedRows() const {
    impl->requirePrepared();
    impl->requireConnection();
    return impl->status.run([&](auto* s) { return impl->statement->getAffectedRecords(s); });
}

bool Statement::fetch() {
    // The row is already in the output buffer, so no server call is made. The next fetch() finds
    // no cursor and returns false.
    if (impl->rowPending) {
        impl->rowPending = false;
        impl->rowCurrent = true;
        return true;
    }
    if (!impl->cursor.isValid()) {
        impl->rowCurrent = false;
        return false;
    }
    impl->requireConnection();
    OperationCancel cancelOnStop(impl->attachment());
    int result = impl->status.run(
        [&](auto* s) { return impl->cursor->fetchNext(s, impl->output.buffer()); });
    if (result == Firebird::IStatus::RESULT_OK) {
        impl->rowCurrent = true;
        return true;
    }
    // Closing at the end also clears the current row. For a query with two rows the calls give
    // true, true, false, and later ones return false without asking the server.
    impl->closeCursor();
    return false;
}

// The statement stays prepared and can be executed again.
void Statement::close() {
    impl->closeCursor();
}

bool Statement::hasRow() const {
    return impl->rowCurrent;
}

std::size_t Statement::fieldCount() const {
    return impl->output.count();
}

const std::string& Statement::fieldName(std::size_t field) const {
    return impl->output.name(field);
}

std::optional<std::size_t> Statement::findField(std::string_view name) const {
    return impl->output.find(name);
}

// Needs no blob context, so unlike the value readers below it does not check the connection.
bool Statement::isNull(std::string_view field) const {
    return impl->output.isNull(impl->column(field));
}

// blobs() is evaluated for every field type, so reading a value fails once the connection is gone,
// even if the row was fetched before.
std::string Statement::asString(std::string_view field) const {
    return impl->output.text(impl->column(field), impl->blobs());
}

std::int32_t Statement::asInteger(std::string_view field) const {
    return impl->output.integer(impl->column(field), impl->blobs());
}

double Statement::asFloat(std::string_view field) const {
    return impl->output.real(impl->column(field), impl->blobs());
}

rtl::DateTime Statement::asDateTime(std::string_view field) const {
    return impl->output.dateTime(impl->column(field), impl->blobs());
}

}  // namespace corvane::fb
