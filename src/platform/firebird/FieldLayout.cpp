/*
 * Copies the five properties describing one message field out of the client's metadata into a
 * plain value, which callers can then keep and compare without calling the client again.
 */
#include "platform/firebird/FieldLayout.h"

#include "platform/firebird/Client.h"

namespace corvane::fb {

FieldLayout readFieldLayout(ThrowingStatus* status, Firebird::IMessageMetadata* metadata,
                            unsigned index) {
    FieldLayout layout;
    layout.type = metadata->getType(status, index);
    layout.subType = metadata->getSubType(status, index);
    layout.length = metadata->getLength(status, index);
    layout.charSet = metadata->getCharSet(status, index);
    layout.scale = metadata->getScale(status, index);
    return layout;
}

}  // namespace corvane::fb
