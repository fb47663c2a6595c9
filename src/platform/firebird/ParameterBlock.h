#pragma once
/// Builds the database and transaction parameter blocks from the typed options the layer is
/// given. The blocks are made by the client's own builder, so no value is ever spliced into SQL
/// text.

#include <vector>

#include "platform/firebird/Database.h"
#include "platform/firebird/TransactionOptions.h"

namespace corvane::fb {

/// The bytes of a parameter block.
using ParameterBlock = std::vector<unsigned char>;

ParameterBlock attachBlock(const AttachmentOptions& options);
ParameterBlock createBlock(const AttachmentOptions& options);
/// Empty for no items (the server's defaults). An item outside the client API's numbers raises
/// FirebirdError naming it.
ParameterBlock transactionBlock(const TransactionOptions& options);

}  // namespace corvane::fb
