#include "platform/firebird/ParameterBlock.h"

#include <ibase.h>

#include <string>

#include "platform/firebird/Client.h"
#include "platform/firebird/FbRef.h"

namespace corvane::fb {

namespace {

/// Owns an IXpbBuilder and hands out its bytes.
class Builder {
public:
    explicit Builder(unsigned kind)
        : builder(status.run([&](auto* s) { return util()->getXpbBuilder(s, kind, nullptr, 0); })) {
    }

    void string(unsigned char tag, const std::string& value) {
        status.run([&](auto* s) { builder->insertString(s, tag, value.c_str()); });
    }
    /// Leaves out an empty value, so that the client's default applies.
    void optionalString(unsigned char tag, const std::string& value) {
        if (!value.empty()) {
            string(tag, value);
        }
    }
    void integer(unsigned char tag, int value) {
        status.run([&](auto* s) { builder->insertInt(s, tag, value); });
    }
    void tag(unsigned char tag) {
        status.run([&](auto* s) { builder->insertTag(s, tag); });
    }
    ParameterBlock bytes() {
        return status.run([&](auto* s) {
            const unsigned char* data = builder->getBuffer(s);
            return ParameterBlock(data, data + builder->getBufferLength(s));
        });
    }

private:
    Status status;
    FbDisposable<Firebird::IXpbBuilder> builder;
};

// A local name is opened by the embedded engine only: without this the client also offers it to
// a server running on this machine (the loopback provider), which is not where a local path is
// meant to go and can stall a failed attempt for seconds. "host:path" names still go to the
// server named in them.
void routeLocalNamesToTheEngine(Builder& builder) {
    builder.string(isc_dpb_config, "Providers = Remote, Engine12");
}

// The items of every attachment, opened or created: who connects, the connection's character
// set, how long a server may take to answer, and where a local name goes.
void connectionItems(Builder& builder, const AttachmentOptions& options) {
    builder.optionalString(isc_dpb_user_name, options.user);
    builder.optionalString(isc_dpb_password, options.password);
    builder.optionalString(isc_dpb_lc_ctype, options.characterSet);
    if (options.connectTimeoutSeconds > 0) {
        builder.integer(isc_dpb_connect_timeout, options.connectTimeoutSeconds);
    }
    routeLocalNamesToTheEngine(builder);
}

}  // namespace

ParameterBlock attachBlock(const AttachmentOptions& options) {
    Builder builder(Firebird::IXpbBuilder::DPB);
    connectionItems(builder, options);
    builder.optionalString(isc_dpb_sql_role_name, options.role);
    return builder.bytes();
}

ParameterBlock createBlock(const AttachmentOptions& options) {
    Builder builder(Firebird::IXpbBuilder::DPB);
    connectionItems(builder, options);
    builder.integer(isc_dpb_page_size, options.pageSize);
    builder.integer(isc_dpb_sql_dialect, options.sqlDialect);
    builder.optionalString(isc_dpb_set_db_charset, options.characterSet);
    return builder.bytes();
}

ParameterBlock transactionBlock(const TransactionOptions& options) {
    if (options.empty()) {
        return {};
    }
    Builder builder(Firebird::IXpbBuilder::TPB);
    for (const TransactionOptions::Entry& entry : options.entries()) {
        const int number = static_cast<int>(entry.item);
        if (!isTransactionItem(number)) {
            throw FirebirdError("unknown transaction parameter item " + std::to_string(number));
        }
        const auto tag = static_cast<unsigned char>(number);
        if (!entry.table.empty()) {
            builder.string(tag, entry.table);
        } else {
            builder.tag(tag);
        }
    }
    if (options.lockTimeoutSeconds() > 0) {
        builder.integer(isc_tpb_lock_timeout, options.lockTimeoutSeconds());
    }
    return builder.bytes();
}

}  // namespace corvane::fb
